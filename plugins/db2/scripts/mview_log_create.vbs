' Materialized View Log, Create Script: CREATE MATERIALIZED VIEW LOG ON
' <table> with PARALLEL, what it records (WITH OBJECT ID, PRIMARY KEY,
' ROWID, SEQUENCE and columns) and INCLUDING or EXCLUDING NEW VALUES, the
' statement as the Oracle family writes it. DB2 keeps no such log (its
' materialized query tables refresh from staging tables) and no DB2 script
' calls this one: it is written for a user's script to call.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Text, Withs, Item, Columns
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Text = "CREATE MATERIALIZED VIEW LOG ON " & Db2Name(Table, Options, Context)
    If Obj.HasProperty("PARALLEL") Then Text = Text & vbCrLf & Db2Flag(Obj, "PARALLEL", "PARALLEL", "NOPARALLEL")
    Withs = ""
    For Each Item In Array("WITH OBJECT ID|OBJECT ID", "WITH PRIMARY KEY|PRIMARY KEY", "WITH ROWID|ROWID", "WITH SEQUENCE|SEQUENCE")
        If GlobalNamespacePropBool(Obj, Split(Item, "|")(0), False) Then
            If Withs <> "" Then Withs = Withs & ", "
            Withs = Withs & Split(Item, "|")(1)
        End If
    Next
    Columns = Db2ColumnList(Obj, "WITH COLUMNS", Options, Context)
    If Columns <> "" Then
        If Withs <> "" Then Withs = Withs & " "
        Withs = Withs & "(" & Columns & ")"
    End If
    If Withs <> "" Then Text = Text & vbCrLf & "WITH " & Withs
    If Obj.HasProperty("INCLUDING NEW VALUES") Then Text = Text & vbCrLf & Db2Flag(Obj, "INCLUDING NEW VALUES", "INCLUDING NEW VALUES", "EXCLUDING NEW VALUES")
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

' The generated columns a list property names, joined by ", ".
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

' The word for a Boolean property: TrueWord or FalseWord, "" when unset.
Function Db2Flag(Obj, PropName, TrueWord, FalseWord)
    Db2Flag = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    If Obj.Property(PropName).AsBoolean Then
        Db2Flag = TrueWord
    Else
        Db2Flag = FalseWord
    End If
End Function
