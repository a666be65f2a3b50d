' Table Space, Create Script: CREATE [<kind>] TABLESPACE <name> IN <database>
' with its storage clauses and settings, one a line after a tab.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Parts, Part, Position, Physical
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Text = ObjectHeader(Obj, Options) & "CREATE "
    If GlobalNamespacePropText(Obj, "Tablespace Type") <> "" Then Text = Text & Obj.Property("Tablespace Type").AsString & " "
    Text = Text & "TABLESPACE " & Db2Ident(Obj.Name, Options, Context)
    If Db2RefName(Obj, "Database") <> "" Then Text = Text & Db2Line("IN " & Db2Ident(Db2RefName(Obj, "Database"), Options, Context))
    Text = Text & Db2StorageClauses(Obj, Options, Context)
    Text = Text & Db2Word(Obj, "Define", "DEFINE YES", "DEFINE NO")
    Text = Text & Db2Word(Obj, "Logged", "LOGGED", "NOT LOGGED")
    Text = Text & Db2Word(Obj, "Track Mod", "TRACKMOD YES", "TRACKMOD NO")
    If GlobalNamespacePropText(Obj, "Data Set Size") <> "" Then Text = Text & Db2Line("DSSIZE " & Obj.Property("Data Set Size").AsString & "G")
    Text = Text & Db2Line(Db2Prop(Obj, "Max Partitions", "MAXPARTITIONS "))
    If GlobalNamespacePropText(Obj, "Num Partitions") <> "" Then
        Text = Text & Db2Line("NUMPARTS " & Obj.Property("Num Partitions").AsString)
        Parts = ""
        Position = 0
        For Each Part In Obj.Children("Partition")
            Position = Position + 1
            Physical = Part.Evaluate("Physical Properties")
            If Physical <> "" Then
                If Parts <> "" Then Parts = Parts & "," & vbCrLf
                Parts = Parts & vbTab & vbTab & "PARTITION " & Position & Replace(Physical, vbCrLf & vbTab, vbCrLf & vbTab & vbTab & vbTab)
            End If
        Next
        If Parts <> "" Then Text = Text & vbCrLf & vbTab & "(" & vbCrLf & Parts & vbCrLf & vbTab & ")"
    End If
    If GlobalNamespacePropBool(Obj, "Member Cluster", False) Then Text = Text & Db2Line("MEMBER CLUSTER")
    If Db2RefName(Obj, "Bufferpool") <> "" Then Text = Text & Db2Line("BUFFERPOOL " & Db2RefName(Obj, "Bufferpool"))
    Text = Text & Db2Line(Db2Prop(Obj, "Encoding Scheme", "CCSID "))
    Text = Text & Db2Word(Obj, "Close", "CLOSE YES", "CLOSE NO")
    Text = Text & Db2Word(Obj, "COMPRESS", "COMPRESS YES", "COMPRESS NO")
    Text = Text & Db2Line(Db2Prop(Obj, "Lock Max", "LOCKMAX "))
    Text = Text & Db2Line(Db2Prop(Obj, "Lock Size", "LOCKSIZE "))
    Text = Text & Db2Line(Db2Prop(Obj, "Max Rows", "MAXROWS "))
    Text = Text & Db2Line(Db2Prop(Obj, "Segment Size", "SEGSIZE "))
    Document.Write Text & vbCrLf & Delim(Options)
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
