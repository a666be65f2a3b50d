' Tablespace, Alter Script: RENAME TABLESPACE for a new name (the data stays
' where it is); then its comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    If Db2Changed(Obj, "Name") Then Document.Write "RENAME TABLESPACE " & Db2Ident(OriginalObjectName(Obj), Options, Context) & " TO " & Db2Ident(Obj.Name, Options, Context) & Delim(Options)
    If Db2Changed(Obj, "Comment") And GlobalNamespaceOption(Options, "Generate Comments") Then Document.Write Db2CommentChange("ON TABLESPACE", Db2Ident(Obj.Name, Options, Context), Obj, Options)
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

' The comment statement of a changed comment: the comment, or an empty one
' when it was taken away.
Function Db2CommentChange(Kind, Target, Obj, Options)
    If GlobalNamespacePropText(Obj, "Comment") = "" Then
        Db2CommentChange = "COMMENT " & Kind & " " & Target & " IS ''" & Delim(Options)
    Else
        Db2CommentChange = Db2Comment(Kind, Target, Obj, Options)
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function Db2Changed(Obj, PropName)
    Dim Props, Prop
    Db2Changed = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            Db2Changed = True
            Exit Function
        End If
    Next
End Function
