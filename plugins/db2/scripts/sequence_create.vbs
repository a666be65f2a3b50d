' Sequence, Create Script: CREATE SEQUENCE with its datatype, start,
' increment, bounds, cycle, cache and order, one setting a line.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text
    If Not GlobalNamespaceOption(Options, "Create Sequences") And Options.HasProperty("Create Sequences") Then Exit Sub
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = ObjectHeader(Obj, Options) & "CREATE SEQUENCE " & Db2Name(Obj, Options, Context)
    Text = Text & Db2Line(Db2Prop(Obj, "Datatype", "AS "))
    Text = Text & Db2Line(Db2Prop(Obj, "Start With", "START WITH "))
    Text = Text & Db2Line(Db2Prop(Obj, "Increment By", "INCREMENT BY "))
    Text = Text & Db2Line(Db2Prop(Obj, "Min Value", "MINVALUE "))
    Text = Text & Db2Line(Db2Prop(Obj, "Max Value", "MAXVALUE "))
    Text = Text & Db2Word(Obj, "Cycle Flag", "CYCLE", "NO CYCLE")
    If GlobalNamespacePropText(Obj, "Cache Size") <> "" Then
        If Obj.Property("Cache Size").AsString = "0" Then
            Text = Text & Db2Line("NO CACHE")
        Else
            Text = Text & Db2Line("CACHE " & Obj.Property("Cache Size").AsString)
        End If
    End If
    Text = Text & Db2Word(Obj, "Order Flag", "ORDER", "NO ORDER")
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

' The object's name, after its schema when it has one and schema names are
' generated.
Function Db2Name(Obj, Options, Context)
    Dim Schema
    Db2Name = Db2Ident(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then Db2Name = Db2Ident(Schema, Options, Context) & "." & Db2Name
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

' TrueWord or FalseWord by the object's Boolean property, on a line of its
' own; "" when it has none.
Function Db2Word(Obj, PropName, TrueWord, FalseWord)
    Db2Word = Db2Line(GlobalNamespaceStateWord(Obj, PropName, TrueWord, FalseWord))
End Function
