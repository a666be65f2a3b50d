' Key Constraint, Alter Script: a key whose name, kind or columns changed is
' dropped under its former name and created again, with the foreign keys
' that use it (the drop takes them away); then its comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Other, Referrer, ParentKey, Name
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Name = Db2Ident(Obj.Name, Options, Context)
    If Db2AnyChanged(Obj, "Name|Columns|Type") Then
        Document.Write Db2Header("DROP KEY", Table.Name & "." & OriginalObjectName(Obj), Options)
        If Db2Changed(Obj, "Type") And Obj.Property("Type").AsInteger = 1 Then
            Document.Write "ALTER TABLE " & Db2Name(Table, Options, Context) & " DROP UNIQUE " & Db2Ident(OriginalObjectName(Obj), Options, Context) & Delim(Options)
        ElseIf Db2Changed(Obj, "Type") Then
            Document.Write "ALTER TABLE " & Db2Name(Table, Options, Context) & " DROP PRIMARY KEY" & Delim(Options)
        Else
            Document.Write "ALTER TABLE " & Db2Name(Table, Options, Context) & " DROP CONSTRAINT " & Db2Ident(OriginalObjectName(Obj), Options, Context) & Delim(Options)
        End If
        Document.Write Obj.CreateStatement
        For Each Other In Obj.Model.AsObject.Children("Table")
            For Each Referrer In Other.Children("Relation")
                Set ParentKey = Db2Ref(Referrer, "Parent Key")
                If Not ParentKey Is Nothing Then
                    If ParentKey.Id = Obj.Id Then Document.Write Referrer.CreateStatement
                End If
            Next
        Next
        Exit Sub
    End If
    If Db2Changed(Obj, "Comment") Then Document.Write Db2CommentChange("ON CONSTRAINT", Db2Name(Table, Options, Context) & "." & Name, Obj, Options)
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

' The comment statement of a changed comment: the comment, or an empty one
' when it was taken away.
Function Db2CommentChange(Kind, Target, Obj, Options)
    If GlobalNamespacePropText(Obj, "Comment") = "" Then
        Db2CommentChange = "COMMENT " & Kind & " " & Target & " IS ''" & Delim(Options)
    Else
        Db2CommentChange = Db2Comment(Kind, Target, Obj, Options)
    End If
End Function

' Three header lines when headers are generated.
Function Db2Header(Label, Name, Options)
    Db2Header = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        Db2Header = "--" & vbCrLf & "-- " & Label & ": " & CommentText(Name) & vbCrLf & "--" & vbCrLf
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

' Whether any of the properties (their names between "|") is modified.
Function Db2AnyChanged(Obj, PropNames)
    Dim PropName
    Db2AnyChanged = False
    For Each PropName In Split(PropNames, "|")
        If PropName <> "" Then
            If Db2Changed(Obj, PropName) Then
                Db2AnyChanged = True
                Exit Function
            End If
        End If
    Next
End Function

' The object a reference property names; Nothing when it names none.
Function Db2Ref(Obj, PropName)
    Set Db2Ref = Nothing
    If Obj.HasProperty(PropName) Then Set Db2Ref = Obj.Property(PropName).AsObject
End Function
