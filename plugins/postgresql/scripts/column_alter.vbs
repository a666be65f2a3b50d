' Column, Alter Script: a rename, then one ALTER TABLE with a part for each
' changed default, datatype and NOT NULL, then the comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Column, Parts, Datatype, DefaultText
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Column = PgIdent(Obj.Name, Options, Context)
    If PgChanged(Obj, "Name") Then
        Document.Write PgHeader("--", "COLUMN RENAME", Obj.Name, Options)
        Document.Write "ALTER TABLE " & PgName(Table, Options, Context) & " RENAME COLUMN " & PgIdent(OriginalObjectName(Obj), Options, Context) & " TO " & Column & Delim(Options)
    End If
    Parts = ""
    If PgChanged(Obj, "Default Expression") Or PgChanged(Obj, "Computed Default Value") Then
        DefaultText = column_default_expr(Obj, Options)
        If DefaultText <> "" Then
            Parts = PgJoinPart(Parts, " ALTER " & Column & " SET " & DefaultText)
        ElseIf Not IsTableInheritenceDependent(Obj) Then
            Parts = PgJoinPart(Parts, " ALTER " & Column & " DROP DEFAULT")
        End If
    End If
    If (PgChanged(Obj, "Datatype") Or PgChanged(Obj, "Datatype Length") Or PgChanged(Obj, "Datatype Precision") Or _
        PgChanged(Obj, "Datatype Scale") Or PgChanged(Obj, "DB Template") Or PgChanged(Obj, "Dimensions")) And _
        Not IsTableInheritenceDependent(Obj) Then
        If Obj.HasProperty("DB Template") Then
            Datatype = PgName(Obj.Property("DB Template").AsObject, Options, Context)
        Else
            Datatype = PgDatatype(Obj, Options, Context) & GlobalNamespacePropText(Obj, "Dimensions")
        End If
        ' The server converts the rows' values only where it is told how.
        Parts = PgJoinPart(Parts, " ALTER " & Column & " TYPE " & Datatype & " USING " & Column & "::" & Datatype)
    End If
    If PgChanged(Obj, "Not Null") Then
        If GlobalNamespacePropBool(Obj, "Not Null", False) Then
            Parts = PgJoinPart(Parts, " ALTER " & Column & " SET NOT NULL")
        Else
            Parts = PgJoinPart(Parts, " ALTER " & Column & " DROP NOT NULL")
        End If
    End If
    If Parts <> "" Then
        Document.Write PgHeader("--", "ALTER COLUMN", Obj.Name, Options)
        Document.Write "ALTER TABLE " & PgName(Table, Options, Context) & Parts & Delim(Options)
    End If
    If PgChanged(Obj, "Comment") And GlobalNamespaceOption(Options, "Generate Comments") Then
        Document.Write PgHeader("--", "COLUMN COMMENT CHANGE", Obj.Name, Options)
        Document.Write PgCommentChange("COLUMN", PgName(Table, Options, Context) & "." & Column, Obj, Options)
    End If
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function PgIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        PgIdent = """" & Replace(Name, """", """""") & """"
    Else
        PgIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function PgName(Obj, Options, Context)
    Dim Schema
    PgName = PgIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then PgName = PgIdent(Schema, Options, Context) & "." & PgName
End Function

' Three header lines when headers are generated.
Function PgHeader(Dashes, Label, Name, Options)
    PgHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        PgHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' COMMENT ON <Kind> <Target> IS '<comment>' and the terminator, when comments
' are generated and the object has one.
Function PgComment(Kind, Target, Obj, Options)
    Dim Comment
    PgComment = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    PgComment = "COMMENT ON " & Kind & " " & Target & " IS " & PgLiteral(Comment) & Delim(Options)
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function PgLiteral(Text)
    PgLiteral = SqlLiteral(Text)
End Function

' The comment statement of a changed comment: the comment, or IS NULL when
' it was taken away.
Function PgCommentChange(Kind, Target, Obj, Options)
    PgCommentChange = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    If GlobalNamespacePropText(Obj, "Comment") = "" Then
        PgCommentChange = "COMMENT ON " & Kind & " " & Target & " IS NULL" & Delim(Options)
    Else
        PgCommentChange = PgComment(Kind, Target, Obj, Options)
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function PgChanged(Obj, PropName)
    Dim Props, Prop
    PgChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    If Props Is Nothing Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            PgChanged = True
            Exit Function
        End If
    Next
End Function

' The parts of one statement joined by ", ".
Function PgJoinPart(Parts, Part)
    If Parts = "" Then
        PgJoinPart = Part
    Else
        PgJoinPart = Parts & "," & Part
    End If
End Function

' The datatype as statements name it: a type of the model that its own
' create script makes (a composite, enum or external type) by its name as
' that script writes it, quoted and in its schema as the options ask; a
' built-in type as the model writes it.
Function PgDatatype(Obj, Options, Context)
    Dim Value
    PgDatatype = ""
    If Not Obj.HasProperty("Datatype") Then Exit Function
    Set Value = Obj.Property("Datatype")
    PgDatatype = PgTypeText(Value.AsObject, Value.AsString, Options, Context)
End Function

' The name of the datatype object TypeObj whose text is Text: the text for a
' built-in type (or none), the name the type's own create script writes for
' a composite, enum or external type of the model.
Function PgTypeText(TypeObj, Text, Options, Context)
    Dim BuiltIn, Kind
    PgTypeText = Text
    If TypeObj Is Nothing Then Exit Function
    Set BuiltIn = TypeObj.Property("Built In")
    If Not BuiltIn Is Nothing Then
        If BuiltIn.AsBoolean Then Exit Function
    End If
    Kind = GlobalNamespacePropText(TypeObj, "Type")
    If Kind = "" Or Kind = "Scaler" Or Kind = "Alias" Then Exit Function
    PgTypeText = PgName(TypeObj, Options, Context)
End Function
