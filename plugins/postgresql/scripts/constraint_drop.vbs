' Key Constraint, Relation, Column and Table Check Constraint, Drop Script:
' ALTER TABLE (ALTER DOMAIN for a domain's check) <owner> DROP CONSTRAINT
' <name> CASCADE. A not-null check without a name of its own writes
' nothing: the server never had it as a constraint of that name.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Owner, Statement
    If Obj.TypeName = "Check Constraint" Then
        If GlobalNamespacePropText(Obj, "Type") = "NotNull" And Not GlobalNamespacePropBool(Obj, "Generate Name", False) Then Exit Sub
    End If
    Set Owner = PgOwnerOfType(Obj, "|Table|Internal Table|Column Template|")
    If Owner Is Nothing Then Exit Sub
    Statement = "ALTER TABLE "
    If Owner.TypeName = "Column Template" Then Statement = "ALTER DOMAIN "
    Document.Write Statement & PgName(Owner, Options, Context) & " DROP CONSTRAINT " & PgIdent(OriginalObjectName(Obj), Options, Context) & " CASCADE" & Delim(Options)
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
