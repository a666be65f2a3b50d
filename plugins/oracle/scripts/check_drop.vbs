' Check Constraint and Not Null Constraint, Drop Script: ALTER TABLE
' <table> DROP CONSTRAINT <name>, its names quoted as every other; nothing
' for the placeholder "Not_Null_Constraint", which no database holds.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Head, Column
    If OriginalObjectName(Obj) = "Not_Null_Constraint" Then Exit Sub
    Head = OraAlterOwner(Obj, Options, Context)
    If Head = "" Then Exit Sub
    If Obj.TypeName = "Not Null Constraint" And Not GlobalNamespacePropBool(Obj, "Generate Name", False) Then
        Set Column = Obj.Owner
        If Not Column Is Nothing Then Document.Write Head & " MODIFY (" & OraIdent(Column.Name, Options, Context) & " NULL)" & Delim(Options)
        Exit Sub
    End If
    Document.Write Head & " DROP CONSTRAINT " & OraIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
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

' ALTER TABLE or ALTER VIEW or ALTER MATERIALIZED VIEW and the name of the
' table or view the object belongs to.
Function OraAlterOwner(Obj, Options, Context)
    Dim Table
    Set Table = TableOwner(Obj)
    OraAlterOwner = ""
    If Table Is Nothing Then Exit Function
    Select Case Table.TypeName
        Case "View"
            OraAlterOwner = "ALTER VIEW "
        Case "Materialized View"
            OraAlterOwner = "ALTER MATERIALIZED VIEW "
        Case Else
            OraAlterOwner = "ALTER TABLE "
    End Select
    OraAlterOwner = OraAlterOwner & OraName(Table, Options, Context)
End Function
