' Partition, Physical Properties: a table space partition's storage clauses,
' COMPRESS and TRACKMOD, one a line after a tab.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text
    Text = Db2StorageClauses(Obj, Options, Context)
    Text = Text & Db2Word(Obj, "COMPRESS", "COMPRESS YES", "COMPRESS NO")
    Text = Text & Db2Word(Obj, "Track Mod", "TRACKMOD YES", "TRACKMOD NO")
    Document.Write Text
End Sub

' The storage clauses of a table space, index or partition, each on a line
' of its own: USING VCAT or STOGROUP with its quantities, FREEPAGE, PCTFREE
' and GBPCACHE.
Function Db2StorageClauses(Obj, Options, Context)
    Dim Text, Group, Catalog
    Text = ""
    Catalog = GlobalNamespacePropText(Obj, "Using Catalog")
    If Catalog = "" Then Catalog = GlobalNamespacePropText(Obj, "Catalog")
    Group = GlobalNamespacePropText(Obj, "Storage Group")
    If Catalog <> "" Then
        Text = Text & Db2Line("USING VCAT " & Db2Ident(Catalog, Options, Context))
    ElseIf Group <> "" Then
        Text = Text & Db2Line("USING STOGROUP " & Db2Ident(Group, Options, Context))
        Text = Text & Db2Line(Db2Prop(Obj, "PRIQTY", "PRIQTY "))
        Text = Text & Db2Line(Db2Prop(Obj, "SECQTY", "SECQTY "))
        Text = Text & Db2Word(Obj, "Erase", "ERASE YES", "ERASE NO")
    End If
    Text = Text & Db2Line(Db2Prop(Obj, "FREEPAGE", "FREEPAGE "))
    Text = Text & Db2Line(Db2Prop(Obj, "PCTFREE", "PCTFREE "))
    Text = Text & Db2Line(Db2Prop(Obj, "GBPCACHE", "GBPCACHE "))
    Db2StorageClauses = Text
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
