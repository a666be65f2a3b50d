' Materialized View Log, Create Script: CREATE MATERIALIZED VIEW LOG ON
' <table> with its segment attributes, PARALLEL, what it records (WITH
' OBJECT ID, PRIMARY KEY, ROWID, SEQUENCE and columns) and INCLUDING or
' EXCLUDING NEW VALUES.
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
    Text = "CREATE MATERIALIZED VIEW LOG ON " & OraName(Table, Options, Context)
    Item = Obj.Evaluate("Segment Attributes")
    If Item <> "" Then Text = Text & vbCrLf & Item
    If Obj.HasProperty("PARALLEL") Then Text = Text & vbCrLf & OraFlag(Obj, "PARALLEL", "PARALLEL", "NOPARALLEL")
    Withs = ""
    For Each Item In Array("WITH OBJECT ID|OBJECT ID", "WITH PRIMARY KEY|PRIMARY KEY", "WITH ROWID|ROWID", "WITH SEQUENCE|SEQUENCE")
        If GlobalNamespacePropBool(Obj, Split(Item, "|")(0), False) Then
            If Withs <> "" Then Withs = Withs & ", "
            Withs = Withs & Split(Item, "|")(1)
        End If
    Next
    Columns = OraColumnList(Obj, "WITH COLUMNS", Options, Context)
    If Columns <> "" Then
        If Withs <> "" Then Withs = Withs & " "
        Withs = Withs & "(" & Columns & ")"
    End If
    If Withs <> "" Then Text = Text & vbCrLf & "WITH " & Withs
    If Obj.HasProperty("INCLUDING NEW VALUES") Then Text = Text & vbCrLf & OraFlag(Obj, "INCLUDING NEW VALUES", "INCLUDING NEW VALUES", "EXCLUDING NEW VALUES")
    Document.Write Text & Delim(Options)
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

' The object's name, after its schema when it has one and schema names are
' generated.
Function OraName(Obj, Options, Context)
    OraName = OraSchemaPrefix(GlobalNamespacePropText(Obj, "Schema"), Options, Context) & OraIdent(Obj.Name, Options, Context)
End Function

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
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

' The word for a Boolean property: TrueWord or FalseWord, "" when unset.
Function OraFlag(Obj, PropName, TrueWord, FalseWord)
    OraFlag = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    If Obj.Property(PropName).AsBoolean Then
        OraFlag = TrueWord
    Else
        OraFlag = FalseWord
    End If
End Function
