' Key Constraint, Alter Script: a key whose columns or kind changed is
' dropped under its former name and created again with the foreign keys
' that use it; a renamed key is renamed; otherwise its comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Other, Referrer, ParentKey
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    If PgChanged(Obj, "Columns") Or PgChanged(Obj, "Type") Then
        ' The foreign keys that use the key go with it and come back after it.
        Document.Write PgHeader("--", "DROP KEY", OriginalObjectName(Obj), Options)
        Document.Write "ALTER TABLE " & PgName(Table, Options, Context) & " DROP CONSTRAINT " & PgIdent(OriginalObjectName(Obj), Options, Context) & " CASCADE;" & vbCrLf
        Document.Write Obj.CreateStatement
        For Each Other In Obj.Model.AsObject.Children("Table")
            For Each Referrer In Other.Children("Relation")
                Set ParentKey = PgRef(Referrer, "Parent Key")
                If Not ParentKey Is Nothing Then
                    If ParentKey.Id = Obj.Id Then Document.Write Referrer.CreateStatement
                End If
            Next
        Next
    ElseIf PgChanged(Obj, "Name") Then
        ' A rename keeps the foreign keys that use the key.
        Document.Write "ALTER TABLE " & PgName(Table, Options, Context) & " RENAME CONSTRAINT " & PgIdent(OriginalObjectName(Obj), Options, Context) & " TO " & PgIdent(Obj.Name, Options, Context) & Delim(Options)
    ElseIf PgChanged(Obj, "Comment") Then
        Document.Write PgCommentChange("CONSTRAINT", PgIdent(Obj.Name, Options, Context) & " ON " & PgName(Table, Options, Context), Obj, Options)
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

' The object a reference property names; Nothing when it names none.
Function PgRef(Obj, PropName)
    Set PgRef = Nothing
    If Obj.HasProperty(PropName) Then Set PgRef = Obj.Property(PropName).AsObject
End Function
