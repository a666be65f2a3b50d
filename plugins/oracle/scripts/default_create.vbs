' Default, Create and Alter Script: ALTER TABLE <table> MODIFY (<column>
' DEFAULT <value>) for each column that takes its default from the object.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Value, Column, Table
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Value = GlobalNamespacePropText(Obj, "Default Expression")
    If Value = "" Then Value = GlobalNamespacePropText(Obj, "Default Value")
    If Value = "" Then Exit Sub
    If GlobalNamespacePropBool(Obj, "Quote Default", False) Then Value = OraLiteral(Value)
    Set Column = Obj.Owner
    If Column Is Nothing Then Exit Sub
    If Column.TypeName <> "Column" Then Exit Sub
    Set Table = TableOwner(Column)
    If Table Is Nothing Then Exit Sub
    Document.Write "ALTER TABLE " & OraName(Table, Options, Context) & " MODIFY (" & OraIdent(Column.Name, Options, Context) & " DEFAULT " & Value & ")" & Delim(Options)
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

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function OraLiteral(Text)
    OraLiteral = SqlLiteral(Text)
End Function
