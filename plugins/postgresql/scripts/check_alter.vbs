' Column and Table Check Constraint, Alter Script: a check whose name or
' condition changed is dropped under its former name and created again;
' otherwise its comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Owner, Statement
    Set Owner = PgOwnerOfType(Obj, "|Table|Internal Table|Column Template|")
    If Owner Is Nothing Then Exit Sub
    Statement = "ALTER TABLE "
    If Owner.TypeName = "Column Template" Then Statement = "ALTER DOMAIN "
    If PgChanged(Obj, "Name") Or PgChanged(Obj, "Search Condition") Or PgChanged(Obj, "Type") Then
        Document.Write Statement & PgName(Owner, Options, Context) & " DROP CONSTRAINT " & PgIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
        Document.Write Obj.CreateStatement
    ElseIf PgChanged(Obj, "Comment") Then
        ' A domain's constraint is named ON DOMAIN; a table's ON the table.
        If Owner.TypeName = "Column Template" Then
            Document.Write PgCommentChange("CONSTRAINT", PgIdent(Obj.Name, Options, Context) & " ON DOMAIN " & PgName(Owner, Options, Context), Obj, Options)
        Else
            Document.Write PgCommentChange("CONSTRAINT", PgIdent(Obj.Name, Options, Context) & " ON " & PgName(Owner, Options, Context), Obj, Options)
        End If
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

' The nearest owner of the object (its owner before the change when it was
' deleted or moved) whose type name is one of TypeNames ("|A|B|").
Function PgOwnerOfType(Obj, TypeNames)
    Dim Current
    Set Current = Obj.OldOwner
    If Current Is Nothing Then Set Current = Obj.Owner
    Do While Not Current Is Nothing
        If InStr(TypeNames, "|" & Current.TypeName & "|") > 0 Then Exit Do
        Set Current = Current.Owner
    Loop
    Set PgOwnerOfType = Current
End Function
