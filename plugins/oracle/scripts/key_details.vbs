' Key Constraint, Details Script: [CONSTRAINT <name> ]PRIMARY KEY or
' UNIQUE (<columns>) with its state, and its index's physical properties
' when key storage is generated.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Columns, Primary, Index, Physical, Table
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Columns = OraColumnList(Obj, "Columns", Options, Context)
    If Columns = "" Then Exit Sub
    Primary = (Obj.Property("Type").AsInteger = 1)
    Text = ""
    If GlobalNamespacePropBool(Obj, "Generate Name", True) Then
        If (Primary And GlobalNamespaceOption(Options, "Generate PK Constraint Name")) Or (Not Primary And GlobalNamespaceOption(Options, "Generate UK Constraint Name")) Then Text = "CONSTRAINT " & OraIdent(Obj.Name, Options, Context) & " "
    End If
    If Primary Then
        Text = Text & "PRIMARY KEY ("
    Else
        Text = Text & "UNIQUE ("
    End If
    Text = Text & Columns & ")" & OracleConstraintState(Obj)
    Set Index = OraRef(Obj, "Index")
    Set Table = TableOwner(Obj)
    If Not Index Is Nothing And Not Table Is Nothing Then
        If UCase(GlobalNamespacePropText(Table, "ORGANIZATION")) <> "INDEX" And ((Primary And GlobalNamespaceOption(Options, "Generate PK Storage")) Or (Not Primary And GlobalNamespaceOption(Options, "Generate UK Storage"))) Then
            Physical = Index.Evaluate("Physical Properties")
            If Physical <> "" Then Text = Text & vbCrLf & vbTab & "USING INDEX" & vbCrLf & OraIndent(OraIndent(Physical))
        End If
    End If
    Document.Write Text
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function

' The generated columns a list property names, joined by ", ".
Function OraColumnList(Obj, PropName, Options, Context)
    Dim Item, Column
    OraColumnList = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    For Each Item In Obj.Property(PropName).AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                If OraColumnList <> "" Then OraColumnList = OraColumnList & ", "
                OraColumnList = OraColumnList & OraIdent(Column.Name, Options, Context)
            End If
        End If
    Next
End Function

' Each line of the text indented by a tab.
Function OraIndent(Text)
    OraIndent = ""
    If Text = "" Then Exit Function
    OraIndent = vbTab & Replace(Text, vbCrLf, vbCrLf & vbTab)
End Function
