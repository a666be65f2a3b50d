' Type, Create Script: a distinct type over its source datatype: CREATE
' [DISTINCT] TYPE (DISTINCT for a DB2 8 model) <name> AS the source [FOR
' ... DATA].
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Source
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Source = GlobalNamespacePropText(Obj, "Datatype")
    If Source = "" Then Exit Sub
    Text = ObjectHeader(Obj, Options) & "CREATE "
    If InStr(GlobalNamespaceCurrentDatabaseName(Obj), "DB2 8") > 0 Then Text = Text & "DISTINCT "
    Text = Text & "TYPE " & Db2Name(Obj, Options, Context) & " AS " & Source
    If GlobalNamespacePropText(Obj, "For Data") <> "" Then Text = Text & " FOR " & UCase(Obj.Property("For Data").AsString) & " DATA"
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
