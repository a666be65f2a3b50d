' Database, Create Script: CREATE DATABASE with its buffer pools, work file
' use, storage group and encoding, one a line after a tab.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = ObjectHeader(Obj, Options) & "CREATE DATABASE " & Db2Ident(Obj.Name, Options, Context)
    If Db2RefName(Obj, "Bufferpool") <> "" Then Text = Text & Db2Line("BUFFERPOOL " & Db2RefName(Obj, "Bufferpool"))
    If Db2RefName(Obj, "Index Bufferpool") <> "" Then Text = Text & Db2Line("INDEXBP " & Db2RefName(Obj, "Index Bufferpool"))
    If GlobalNamespacePropBool(Obj, "Workfile", False) Then
        Text = Text & Db2Line("AS WORKFILE")
        If GlobalNamespacePropText(Obj, "Member Name") <> "" Then Text = Text & " FOR " & Obj.Property("Member Name").AsString
    End If
    If Db2RefName(Obj, "Storage Group") <> "" Then Text = Text & Db2Line("STOGROUP " & Db2Ident(Db2RefName(Obj, "Storage Group"), Options, Context))
    Text = Text & Db2Line(Db2Prop(Obj, "Encoding Scheme", "CCSID "))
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
