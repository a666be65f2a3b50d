' Key Constraint, Details Script: [CONSTRAINT <name>] PRIMARY KEY or UNIQUE
' with the key's generated columns. Nothing for a key that is not generated
' or has no generated column.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Columns, Text
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Columns = Db2ColumnList(Obj, "Columns", Options, Context)
    If Columns = "" Then Exit Sub
    Text = ""
    If Obj.Property("Type").AsInteger = 1 Then
        If GenerateName(Obj) And GlobalNamespaceOption(Options, "Generate PK Constraint Name") Then Text = "CONSTRAINT " & Db2Ident(Obj.Name, Options, Context) & " "
        Text = Text & "PRIMARY KEY ("
    Else
        If GenerateName(Obj) And GlobalNamespaceOption(Options, "Generate UK Constraint Name") Then Text = "CONSTRAINT " & Db2Ident(Obj.Name, Options, Context) & " "
        Text = Text & "UNIQUE ("
    End If
    Document.Write Text & Columns & ")" & Db2KeyState(Obj)
End Sub

' The key's informational state (a key of a view is never enforced).
Function Db2KeyState(Key)
    Db2KeyState = ""
    If IsViewConstraint(Key) Then
        Db2KeyState = " NOT ENFORCED"
    ElseIf Key.HasProperty("Enabled") Then
        If Not Key.Property("Enabled").AsBoolean Then Db2KeyState = " NOT ENFORCED"
    End If
End Function

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function Db2Ident(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        Db2Ident = """" & Replace(Name, """", """""") & """"
    Else
        Db2Ident = Name
    End If
End Function

' The generated columns of a vector of column references, quoted and joined
' by ", ".
Function Db2ColumnList(Obj, PropName, Options, Context)
    Dim Item, Column
    Db2ColumnList = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    For Each Item In Obj.Property(PropName).AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                If Db2ColumnList <> "" Then Db2ColumnList = Db2ColumnList & ", "
                Db2ColumnList = Db2ColumnList & Db2Ident(Column.Name, Options, Context)
            End If
        End If
    Next
End Function
