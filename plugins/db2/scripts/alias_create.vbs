' Synonym, Create Script: CREATE ALIAS <name> FOR the object it stands for,
' then its comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Target, TargetName
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    TargetName = ""
    Set Target = Db2Ref(Obj, "Referenced Object")
    If GlobalNamespacePropText(Obj, "Referenced Object Text") <> "" Then
        TargetName = Db2Ident(Obj.Property("Referenced Object Text").AsString, Options, Context)
    ElseIf Not Target Is Nothing Then
        TargetName = Db2Name(Target, Options, Context)
    End If
    If TargetName = "" Then Exit Sub
    If GlobalNamespacePropText(Obj, "Referenced Object Schema") <> "" And GlobalNamespacePropText(Obj, "Referenced Object Text") <> "" Then TargetName = Db2Ident(Obj.Property("Referenced Object Schema").AsString, Options, Context) & "." & TargetName
    Document.Write ObjectHeader(Obj, Options) & "CREATE ALIAS " & Db2Name(Obj, Options, Context) & vbCrLf & vbTab & "FOR " & TargetName & Delim(Options)
    Document.Write Db2Comment("ON ALIAS", Db2Name(Obj, Options, Context), Obj, Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function Db2Ident(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        Db2Ident = """" & Replace(Name, """", """""") & """"
    Else
        Db2Ident = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function Db2Name(Obj, Options, Context)
    Dim Schema
    Db2Name = Db2Ident(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then Db2Name = Db2Ident(Schema, Options, Context) & "." & Db2Name
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function Db2Literal(Text)
    Db2Literal = SqlLiteral(Text)
End Function

' COMMENT ON <kind> <Target> IS '<comment>' and the terminator (Kind is "ON"
' and the kind), when the object has a comment.
Function Db2Comment(Kind, Target, Obj, Options)
    Dim Comment
    Db2Comment = ""
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    Db2Comment = "COMMENT " & Kind & " " & Target & " IS " & Db2Literal(Comment) & Delim(Options)
End Function

' The object a reference property names; Nothing when it names none.
Function Db2Ref(Obj, PropName)
    Set Db2Ref = Nothing
    If Obj.HasProperty(PropName) Then Set Db2Ref = Obj.Property(PropName).AsObject
End Function
