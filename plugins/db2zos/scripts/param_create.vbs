' Param, Create Script: one parameter of a routine: its mode, its name, its
' datatype [AS LOCATOR], or TABLE LIKE a table AS LOCATOR.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Table
    Text = ""
    If GlobalNamespacePropText(Obj, "Mode") <> "" Then Text = Obj.Property("Mode").AsString & " "
    If GenerateName(Obj) Then Text = Text & Db2Ident(Obj.Name, Options, Context) & " "
    Set Table = Db2Ref(Obj, "Table Like")
    If Table Is Nothing Then
        Text = Text & GlobalNamespacePropText(Obj, "Datatype")
        If GlobalNamespacePropText(Obj, "For Data") <> "" Then Text = Text & " FOR " & UCase(Obj.Property("For Data").AsString) & " DATA"
    Else
        Text = Text & "TABLE LIKE " & Db2Name(Table, Options, Context)
    End If
    If GlobalNamespacePropBool(Obj, "As Locator", False) Or Not Table Is Nothing Then Text = Text & " AS LOCATOR"
    Document.Write Text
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

' The object a reference property names; Nothing when it names none.
Function Db2Ref(Obj, PropName)
    Set Db2Ref = Nothing
    If Obj.HasProperty(PropName) Then Set Db2Ref = Obj.Property(PropName).AsObject
End Function
