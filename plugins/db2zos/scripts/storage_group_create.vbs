' Storage Group, Create Script: CREATE STOGROUP with its catalog and SMS
' classes, one a line after a tab.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Catalog
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = ObjectHeader(Obj, Options) & "CREATE STOGROUP " & Db2Ident(Obj.Name, Options, Context)
    Catalog = Db2RefName(Obj, "Catalog")
    If Catalog = "" Then Catalog = GlobalNamespacePropText(Obj, "Catalog Name")
    If Catalog <> "" Then Text = Text & Db2Line("VCAT " & Db2Ident(Catalog, Options, Context))
    Text = Text & Db2Line(Db2Prop(Obj, "DATACLAS", "DATACLAS "))
    Text = Text & Db2Line(Db2Prop(Obj, "MGMTCLAS", "MGMTCLAS "))
    Text = Text & Db2Line(Db2Prop(Obj, "STORCLAS", "STORCLAS "))
    Document.Write Text & Delim(Options)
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

' A line end, a tab and the clause; "" for an empty clause.
Function Db2Line(Clause)
    Db2Line = ""
    If Clause <> "" Then Db2Line = vbCrLf & vbTab & Clause
End Function

' The words and the property's text after them; "" when it has none.
Function Db2Prop(Obj, PropName, Words)
    Db2Prop = ""
    If GlobalNamespacePropText(Obj, PropName) <> "" Then Db2Prop = Words & Obj.Property(PropName).AsString
End Function

' The name of the object a reference property names, or the property's text
' when it names none; "" when the object has no such property.
Function Db2RefName(Obj, PropName)
    Dim Target
    Db2RefName = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    Set Target = Obj.Property(PropName).AsObject
    If Target Is Nothing Then
        Db2RefName = Obj.Property(PropName).AsString
    Else
        Db2RefName = Target.Name
    End If
End Function
