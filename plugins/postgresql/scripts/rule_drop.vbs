' PGSQL Rule, Drop Script: DROP RULE IF EXISTS <name> ON <table> CASCADE.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table
    Set Table = PgOwnerOfType(Obj, "|Table|View|Materialized View|")
    If Table Is Nothing Then Exit Sub
    ' A rule belongs to its table: the server refuses a schema before its name.
    Document.Write "DROP RULE IF EXISTS " & PgIdent(OriginalObjectName(Obj), Options, Context) & " ON " & PgName(Table, Options, Context) & " CASCADE" & Delim(Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function PgIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        PgIdent = """" & Replace(Name, """", """""") & """"
    Else
        PgIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function PgName(Obj, Options, Context)
    Dim Schema
    PgName = PgIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then PgName = PgIdent(Schema, Options, Context) & "." & PgName
End Function

' The nearest owner of the object (its owner before the change when it was
' deleted or moved) whose type name is one of TypeNames ("|A|B|").
Function PgOwnerOfType(Obj, TypeNames)
    Dim Current
    Set Current = Obj.OldOwner
    If Current Is Nothing Then Set Current = Obj.Owner
    Do While Not Current Is Nothing
        If InStr(TypeNames, "|" & Current.TypeName & "|") > 0 Then Exit Do
        Set Current = Current.Owner
    Loop
    Set PgOwnerOfType = Current
End Function
