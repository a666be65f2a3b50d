' View Column, Alter Script: the column's changed comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write SqsCommentChange(Obj, Options)
End Sub

' A Unicode string literal that ends where the text ends (SqlLiteral).
Function SqsLiteral(Text)
    SqsLiteral = "N" & SqlLiteral(Text)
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

' The model's database, by its name ("SQL Server 2019", "SQL Server Azure").
Function SqsDatabase(Obj)
    SqsDatabase = GlobalNamespaceCurrentDatabaseName(Obj)
End Function

' The extended-property statement of one property of a table, a view or one
' of their columns: "Add", "Update" or "Drop" it. Every name and the value
' are string literals with their quotes doubled. "" without a schema, which
' the statement needs.
Function SqsExtendedProp(Obj, Options, PropName, Action)
    Dim Table, Schema, Text, Level0, Kind
    SqsExtendedProp = ""
    If Obj.TypeName = "Column" Then
        Set Table = Obj.Owner
    Else
        Set Table = Obj
    End If
    If Table Is Nothing Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema = "" Then Exit Function
    Select Case Action
        Case "Add"
            Text = "EXEC sp_addextendedproperty "
        Case "Update"
            Text = "EXEC sp_updateextendedproperty "
        Case Else
            Text = "EXEC sp_dropextendedproperty "
    End Select
    If PropName = "Comment" Then
        Text = Text & "@name = N'MS_Description'"
    Else
        Text = Text & "@name = " & SqsLiteral(PropName)
    End If
    If Action <> "Drop" Then Text = Text & ", @value = " & SqsLiteral(GlobalNamespacePropText(Obj, PropName))
    Level0 = "SCHEMA"
    If SqsDatabase(Obj) = "SQL Server 2000" Then Level0 = "USER"
    Kind = "TABLE"
    If Table.TypeName = "View" Then Kind = "VIEW"
    Text = Text & "," & vbCrLf & vbTab & "@level0type = N'" & Level0 & "', @level0name = " & SqsLiteral(Schema) & "," & vbCrLf & vbTab & "@level1type = N'" & Kind & "', @level1name = " & SqsLiteral(Table.Name)
    If Obj.TypeName = "Column" Then Text = Text & "," & vbCrLf & vbTab & "@level2type = N'COLUMN', @level2name = " & SqsLiteral(Obj.Name)
    SqsExtendedProp = Text & Delim(Options)
End Function

' The statement of a changed comment: added, updated or dropped.
Function SqsCommentChange(Obj, Options)
    Dim Before, After
    SqsCommentChange = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    If Not SqsChanged(Obj, "Comment") Then Exit Function
    Before = ""
    If Obj.HasOriginalProperty("Comment") Then Before = Trim(Obj.OriginalProperty("Comment").AsString)
    After = Trim(GlobalNamespacePropText(Obj, "Comment"))
    If Before <> "" And After <> "" Then
        SqsCommentChange = SqsExtendedProp(Obj, Options, "Comment", "Update")
    ElseIf Before <> "" Then
        SqsCommentChange = SqsExtendedProp(Obj, Options, "Comment", "Drop")
    ElseIf After <> "" Then
        SqsCommentChange = SqsExtendedProp(Obj, Options, "Comment", "Add")
    End If
End Function
