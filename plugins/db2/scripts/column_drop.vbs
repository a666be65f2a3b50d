' Column, Drop Script: ALTER TABLE ... DROP COLUMN and the name before the
' change; the table is reorganized, as the server asks after a column is
' dropped.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, TableName
    Set Table = Db2FormerOwner(Obj)
    If Table Is Nothing Then Exit Sub
    TableName = Db2OriginalName(Table, Options, Context)
    Document.Write "ALTER TABLE " & TableName & " DROP COLUMN " & Db2Ident(OriginalObjectName(Obj), Options, Context) & Delim(Options)
    Document.Write "CALL SYSPROC.ADMIN_CMD(" & Db2Literal("REORG TABLE " & TableName) & ")" & Delim(Options)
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

' The object's name before the change, after its schema of then when schema
' names are generated.
Function Db2OriginalName(Obj, Options, Context)
    Dim Schema
    Db2OriginalName = Db2Ident(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then Db2OriginalName = Db2Ident(Schema, Options, Context) & "." & Db2OriginalName
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function Db2Literal(Text)
    Db2Literal = SqlLiteral(Text)
End Function

' The owner the object had before the change (its owner when it has not
' moved).
Function Db2FormerOwner(Obj)
    Dim Former
    Set Former = Obj.OldOwner
    If Former Is Nothing Then Set Former = Obj.Owner
    Set Db2FormerOwner = Former
End Function
