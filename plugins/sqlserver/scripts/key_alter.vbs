' Key Constraint, Alter Script: a key whose columns changed is dropped and
' created again; otherwise a rename.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table
    If SqsChanged(Obj, "Columns") Then
        Document.Write Obj.DropStatement & Obj.CreateStatement
        Exit Sub
    End If
    If Not SqsChanged(Obj, "Name") Then Exit Sub
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Document.Write SqsHeader("---", "RENAME KEY", OriginalObjectName(Obj), Options)
    Document.Write "EXEC sp_rename " & SqsRenameTarget(GlobalNamespacePropText(Table, "Schema"), OriginalObjectName(Obj)) & ", " & SqsLiteral(Obj.Name) & ", N'OBJECT'" & Delim(Options)
End Sub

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
