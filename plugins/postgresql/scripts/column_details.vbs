' Column, Details Script: the column's definition, as CREATE TABLE and ADD
' COLUMN write it: its name, its datatype (or domain), NOT NULL, its default
' and its own check constraints. A column of a typed table writes only what
' it adds to the type's attribute, an inherited column only what it
' overrides; such a column that adds nothing writes nothing. A column
' inherited from one its table leaves out is written whole: the server
' gives the child table only the columns its parent has.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Datatype, Value, TypeObj, BuiltIn, Text, Added, Check, Clause, DefaultText
    ' This runs for every column of every table written, so the property
    ' reads below are made here rather than through the GlobalNamespace
    ' helpers, and what only some columns need is asked only of them.
    If Obj.HasProperty("Generate") Then
        If Not Obj.Property("Generate").AsBoolean Then Exit Sub
    End If
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    If Table.TypeName <> "Table" Then Exit Sub
    If Obj.HasProperty("DB Template") Then
        Datatype = PgName(Obj.Property("DB Template").AsObject, Options, Context)
    ElseIf Obj.HasProperty("Datatype") Then
        ' Read once: the text, and the type behind it for a type of the model.
        Set Value = Obj.Property("Datatype")
        Datatype = Value.AsString
        Set TypeObj = Value.AsObject
        If Not TypeObj Is Nothing Then
            Set BuiltIn = TypeObj.Property("Built In")
            If BuiltIn Is Nothing Then
                Datatype = PgTypeText(TypeObj, Datatype, Options, Context)
            ElseIf Not BuiltIn.AsBoolean Then
                Datatype = PgTypeText(TypeObj, Datatype, Options, Context)
            End If
        End If
    Else
        Datatype = ""
    End If
    DefaultText = ""
    ' Also a default the column's Default object inherits from a default template.
    DefaultText = GlobalNamespaceReadText(Obj, "Default Expression")
    If DefaultText <> "" Then
        DefaultText = "DEFAULT " & DefaultText
        If PgIsSerial(Datatype) Then DefaultText = ""
    End If
    Added = ""
    ' Only a column with parents recorded can be an inherited one.
    If Obj.HasLocalProperty("Inheritence Dependent Parents") Then
        If PgInheritedOnServer(Obj) Then
            If Obj.HasLocalProperty("Not Null") Then Added = Added & " " & Obj.Property("Not Null").AsString
            If Obj.HasLocalProperty("Default Expression") And DefaultText <> "" Then Added = Added & " " & DefaultText
            For Each Check In Obj.Children("Check Constraint")
                If Not IsTableInheritenceDependent(Check) Then
                    Clause = PgCheckClause(Check, Options, Context)
                    If Clause <> "" Then Added = Added & " " & Clause
                End If
            Next
            If Added <> "" Then Document.Write PgIdent(Obj.Name, Options, Context) & " " & Datatype & Added
            Exit Sub
        End If
    End If
    If Obj.HasProperty("Not Null") Then
        If Obj.Property("Not Null").AsBoolean Then Added = Added & " " & Obj.Property("Not Null").AsString
    End If
    If DefaultText <> "" Then Added = Added & " " & DefaultText
    If Obj.HasChildrenByType("Check Constraint") Then
        For Each Check In Obj.Children("Check Constraint")
            Clause = PgCheckClause(Check, Options, Context)
            If Clause <> "" Then Added = Added & " " & Clause
        Next
    End If
    If Table.HasProperty("Datatype") Then
        If Added <> "" Then Document.Write PgIdent(Obj.Name, Options, Context) & " WITH OPTIONS" & Added
        Exit Sub
    End If
    Document.Write PgIdent(Obj.Name, Options, Context) & " " & Datatype & Added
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

' [CONSTRAINT <name> ]CHECK (<condition>)[ <state>] of a check constraint;
' "" for one that is not generated, or a not-null check without a name of
' its own.
Function PgCheckClause(Check, Options, Context)
    Dim State
    PgCheckClause = ""
    If Not GlobalNamespacePropBool(Check, "Generate", True) Then Exit Function
    If GlobalNamespacePropText(Check, "Type") = "NotNull" And Not GlobalNamespacePropBool(Check, "Generate Name", False) Then Exit Function
    If GenerateName(Check) Then PgCheckClause = "CONSTRAINT " & PgIdent(Check.Name, Options, Context) & " "
    PgCheckClause = PgCheckClause & "CHECK (" & Check.Evaluate("Search Condition") & ")"
    State = PostgresqlConstraintState(Check)
    If State <> "" Then PgCheckClause = PgCheckClause & " " & State
End Function

' Whether the datatype is one of the serial types, whose default the server
' makes itself and refuses a second one.
Function PgIsSerial(Datatype)
    Select Case LCase(Trim(Datatype))
        Case "serial", "bigserial", "smallserial", "serial4", "serial8", "serial2"
            PgIsSerial = True
        Case Else
            PgIsSerial = False
    End Select
End Function

' Whether the column comes to its table through INHERITS: it is inherited
' from a column of a table, and that column and its table are generated.
Function PgInheritedOnServer(Column)
    Dim Parents, Parent, Source, Table
    PgInheritedOnServer = False
    Set Parents = Column.Property("Inheritence Dependent Parents").AsVector
    If Parents Is Nothing Then Exit Function
    For Each Parent In Parents
        Set Source = Parent.AsObject
        If Not Source Is Nothing Then
            Set Table = NonDomainTableOwner(Source)
            If Not Table Is Nothing Then
                If Table.TypeName = "Table" And GlobalNamespacePropBool(Table, "Generate", True) And GlobalNamespacePropBool(Source, "Generate", True) Then
                    PgInheritedOnServer = True
                    Exit Function
                End If
            End If
        End If
    Next
End Function

' The name a type of the model that is not built in has in statements: for
' a composite, enum or external type the name its own create script writes;
' otherwise Text, the datatype's text.
Function PgTypeText(TypeObj, Text, Options, Context)
    Dim Kind
    PgTypeText = Text
    Kind = GlobalNamespacePropText(TypeObj, "Type")
    If Kind = "" Or Kind = "Scaler" Or Kind = "Alias" Then Exit Function
    PgTypeText = PgName(TypeObj, Options, Context)
End Function
