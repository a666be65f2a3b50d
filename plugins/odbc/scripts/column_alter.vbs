' Column, Alter Script: a changed default is set or dropped; every other
' change of a column rebuilds its table.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Text
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    If Not OdbcChanged(Obj, "Default Expression") And Not OdbcChanged(Obj, "Computed Default Value") Then Exit Sub
    Text = "ALTER TABLE " & OdbcName(Table, Options, Context) & " ALTER " & OdbcIdent(Obj.Name, Options, Context)
    If GlobalNamespacePropText(Obj, "Default Expression") <> "" Then
        Text = Text & " SET " & column_default_expr(Obj, Options)
    Else
        Text = Text & " DROP DEFAULT"
    End If
    Document.Write Text & Delim(Options)
End Sub

' The name in double quotes, a quote inside doubled, when the options ask
' for quoted names or the name needs them.
Function OdbcIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        OdbcIdent = """" & Replace(Name, """", """""") & """"
    Else
        OdbcIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function OdbcName(Obj, Options, Context)
    Dim Schema
    OdbcName = OdbcIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then OdbcName = OdbcIdent(Schema, Options, Context) & "." & OdbcName
End Function

' Whether the property is among the object's modified properties.
Function OdbcChanged(Obj, PropName)
    Dim Props, Prop
    OdbcChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            OdbcChanged = True
            Exit Function
        End If
    Next
End Function
