' XML Schema Collection, Alter Script: a rename by sp_rename; a changed
' schema text drops the collection and creates it again.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    If SqsChanged(Obj, "Name") Then
        Document.Write SqsHeader("---", "RENAME COLLECTION", OriginalObjectName(Obj), Options)
        Document.Write "EXEC sp_rename " & SqsRenameTarget(SqsOriginalSchema(Obj), OriginalObjectName(Obj)) & ", " & SqsLiteral(Obj.Name) & Delim(Options)
    End If
    If SqsChanged(Obj, "Expression") Then Document.Write Obj.DropStatement & Obj.CreateStatement
End Sub

' The object's schema before the change.
Function SqsOriginalSchema(Obj)
    SqsOriginalSchema = ""
    If Obj.HasOriginalProperty("Schema") Then
        SqsOriginalSchema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        SqsOriginalSchema = Obj.Property("Schema").AsString
    End If
End Function

' A Unicode string literal that ends where the text ends (SqlLiteral).
Function SqsLiteral(Text)
    SqsLiteral = "N" & SqlLiteral(Text)
End Function

' The first argument of sp_rename: the schema's and the object's names in
' brackets (a closing bracket doubled), the whole as a string literal, so
' that no name can end the literal or the statement.
Function SqsRenameTarget(Schema, Name)
    Dim Target
    Target = "[" & Replace(Name, "]", "]]") & "]"
    If Schema <> "" Then Target = "[" & Replace(Schema, "]", "]]") & "]." & Target
    SqsRenameTarget = SqsLiteral(Target)
End Function

' Three header lines when headers are generated.
Function SqsHeader(Dashes, Label, Name, Options)
    SqsHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        SqsHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function SqsChanged(Obj, PropName)
    Dim Props, Prop
    SqsChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            SqsChanged = True
            Exit Function
        End If
    Next
End Function
