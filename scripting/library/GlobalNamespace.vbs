' Global Namespace - Utility functions
'
' Every script and template the engine runs has these procedures at hand.
' A script starts with
'     Set Context = CreateObject("TPX.ScriptContext")
'     Set Document = Context.ScriptDocument
'     Set Options = Context.Options
'     Set CurrentObject = Context.Object
' reads options as properties of Options by name and writes its result with
' Document.Write. Procedures that compute a text answer "" when there is
' nothing to write.

' Options are read as the option set shows them: its own values and the
' defaults it supplies (such as "Delim", the database's statement delimiter),
' which HasProperty does not count.

' True when the Boolean option is true.
Function GlobalNamespaceOption(Options, OptionName)
    Dim Value
    GlobalNamespaceOption = False
    If Not IsObject(Options) Then Exit Function
    If Options Is Nothing Then Exit Function
    Set Value = Options.Property(OptionName)
    If Value Is Nothing Then Exit Function
    GlobalNamespaceOption = Value.AsBoolean
End Function

' The text of the option; "" when the option set has none.
Function GlobalNamespaceOptionText(Options, OptionName)
    Dim Value
    GlobalNamespaceOptionText = ""
    If Not IsObject(Options) Then Exit Function
    If Options Is Nothing Then Exit Function
    Set Value = Options.Property(OptionName)
    If Value Is Nothing Then Exit Function
    GlobalNamespaceOptionText = Value.AsString
End Function

' The text of the object's property; "" when it has none.
Function GlobalNamespacePropText(Obj, PropName)
    GlobalNamespacePropText = ""
    If Obj.HasProperty(PropName) Then GlobalNamespacePropText = Obj.Property(PropName).AsString
End Function

' The text of the value the object reads for the property, also one its hooks
' supply without storing it (such as "Escaped Comment", which HasProperty does
' not count); "" when there is none.
Function GlobalNamespaceReadText(Obj, PropName)
    Dim Value
    GlobalNamespaceReadText = ""
    Set Value = Obj.Property(PropName)
    If Not Value Is Nothing Then GlobalNamespaceReadText = Value.AsString
End Function

' The Boolean value of the object's property; Otherwise when it has none.
Function GlobalNamespacePropBool(Obj, PropName, Otherwise)
    GlobalNamespacePropBool = Otherwise
    If Obj.HasProperty(PropName) Then GlobalNamespacePropBool = Obj.Property(PropName).AsBoolean
End Function

' A quoted name holds its closing quote doubled, so that the name ends where
' it ends.
Function QuoteStr(Str, Quote)
    If Quote Then
        QuoteStr = """" & Replace(Str, """", """""") & """"
    Else
        QuoteStr = Str
    End If
End Function

Function QuoteStrEx(Str, Quote, StartQuote, EndQuote)
    If Quote Then
        QuoteStrEx = StartQuote & Replace(Str, EndQuote, EndQuote & EndQuote) & EndQuote
    Else
        QuoteStrEx = Str
    End If
End Function

' The text as a string literal of the model's database, quotes included: it
' ends where the text ends whatever the server's settings (a quote inside
' doubled, a backslash where the server may read it as an escape). A text
' holding a NUL is a script error.
Function SqlLiteral(Text)
    SqlLiteral = CreateObject("TPX.ScriptContext").SqlLiteral(Text)
End Function

' The text as it may stand inside an SQL comment: line ends and other control
' characters are blanks, and "*/" and "/*" are split.
Function CommentText(Text)
    CommentText = CreateObject("TPX.ScriptContext").CommentText(Text)
End Function

Function Tabs(NumTabs)
    Dim I
    Tabs = ""
    For I = 1 To NumTabs
        Tabs = Tabs & Chr(9)
    Next
End Function

Function QuoteStrE(Str, Context)
    QuoteStrE = QuoteStr(Str, GlobalNamespaceOption(Context.Options, "Quote Names") Or Context.NameShouldBeQuoted(Str))
End Function

' The schema part of an object's name ("" or the quoted schema and "."),
' when the object has a schema and schema names are generated.
Function GlobalNamespaceSchemaPrefix(ObjectInstance, Options, SchemaName, Quote, StartQuote, EndQuote)
    GlobalNamespaceSchemaPrefix = ""
    If Not ObjectInstance.HasProperty("Schema") Then Exit Function
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    If SchemaName = "" Then Exit Function
    GlobalNamespaceSchemaPrefix = QuoteStrEx(SchemaName, Quote Or CreateObject("TPX.ScriptContext").NameShouldBeQuoted(SchemaName), StartQuote, EndQuote) & "."
End Function

Function ObjectName(ObjectInstance, Options)
    ObjectName = ObjectNameEx(ObjectInstance, Options, False, """", """")
End Function

Function ObjectNameEx(ObjectInstance, Options, Quote, StartQuote, EndQuote)
    Dim DoQuote
    DoQuote = Quote Or GlobalNamespaceOption(Options, "Quote Names") Or ObjectInstance.NameShouldBeQuoted
    ObjectNameEx = GlobalNamespaceSchemaPrefix(ObjectInstance, Options, GlobalNamespacePropText(ObjectInstance, "Schema"), DoQuote, StartQuote, EndQuote) & _
                   QuoteStrEx(ObjectInstance.Name, DoQuote, StartQuote, EndQuote)
End Function

Function ObjectOriginalName(ObjectInstance, Options)
    Dim DoQuote, SchemaName, Name
    DoQuote = GlobalNamespaceOption(Options, "Quote Names") Or ObjectInstance.NameShouldBeQuoted
    SchemaName = ""
    If ObjectInstance.HasOriginalProperty("Schema") Then
        SchemaName = ObjectInstance.OriginalProperty("Schema").AsString
    ElseIf ObjectInstance.HasProperty("Schema") Then
        SchemaName = ObjectInstance.Property("Schema").AsString
    End If
    Name = OriginalObjectName(ObjectInstance)
    DoQuote = DoQuote Or CreateObject("TPX.ScriptContext").NameShouldBeQuoted(Name)
    ObjectOriginalName = GlobalNamespaceSchemaPrefix(ObjectInstance, Options, SchemaName, DoQuote, """", """") & QuoteStr(Name, DoQuote)
End Function

Function IsReservedWord(Name)
    Select Case UCase(Name)
        Case "LEVEL", "EXTERNAL", "DATABASE", "COLLATE"
            IsReservedWord = True
        Case Else
            IsReservedWord = False
    End Select
End Function

Function QualifiedName(ObjectInstance, TilOwner, Quote)
    Dim Current, Result, Name, Owner
    Result = ""
    Set Current = ObjectInstance
    Do While Not Current Is Nothing
        If Not TilOwner Is Nothing Then
            If Current.Equals(TilOwner) Then Exit Do
        End If
        Set Owner = Current.Owner
        Name = QuoteStr(Current.Name, Quote Or IsReservedWord(Current.Name) Or Current.NameShouldBeQuoted)
        Dim DirectlyUnder
        DirectlyUnder = False
        If Not Owner Is Nothing And Not TilOwner Is Nothing Then DirectlyUnder = Owner.Equals(TilOwner)
        If DirectlyUnder Then
            If GlobalNamespacePropBool(Current, "Generate", True) Then Result = GlobalNamespaceJoinName(Name, Result)
        Else
            Result = GlobalNamespaceJoinName(Name, Result)
        End If
        Set Current = Owner
    Loop
    QualifiedName = Result
End Function

Function QualifiedNameEx(ObjectInstance, TilOwner, Quote, QuoteStart, QuoteEnd)
    Dim Current, Result
    Result = ""
    Set Current = ObjectInstance
    Do While Not Current Is Nothing
        If Not TilOwner Is Nothing Then
            If Current.Equals(TilOwner) Then Exit Do
        End If
        Result = GlobalNamespaceJoinName(QuoteStrEx(Current.Name, Quote Or IsReservedWord(Current.Name) Or Current.NameShouldBeQuoted, QuoteStart, QuoteEnd), Result)
        Set Current = Current.Owner
    Loop
    QualifiedNameEx = Result
End Function

' Name & "." & Rest, without the "." when Rest is empty.
Function GlobalNamespaceJoinName(Name, Rest)
    If Rest = "" Then
        GlobalNamespaceJoinName = Name
    Else
        GlobalNamespaceJoinName = Name & "." & Rest
    End If
End Function

Sub OutputObjectName(ObjectInstance, Doc, Options)
    Dim DoQuote
    DoQuote = GlobalNamespaceOption(Options, "Quote Names") Or ObjectInstance.NameShouldBeQuoted
    Doc.Write GlobalNamespaceSchemaPrefix(ObjectInstance, Options, GlobalNamespacePropText(ObjectInstance, "Schema"), DoQuote, """", """")
    Doc.Write QuoteStr(ObjectInstance.Name, DoQuote)
End Sub

Function ObjectHeader(ObjectInstance, Options)
    ObjectHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        ObjectHeader = "--" & vbCrLf & _
                       "-- CREATE " & UCase(ObjectInstance.TypeName) & ": " & CommentText(ObjectInstance.Name) & vbCrLf & _
                       "--" & vbCrLf
    End If
End Function

Function ProcessFKConstraintInModelSubset(Relation)
    Dim OwnContext
    Set OwnContext = CreateObject("TPX.ScriptContext")
    ProcessFKConstraintInModelSubset = True
    If Not GlobalNamespaceOption(OwnContext.Options, "Generate FK Model Subset Only") Then Exit Function
    If Not OwnContext.HasSelectedModelSubset Then Exit Function
    If Not OwnContext.ContainedInSelectedModelSubset(Relation) Then ProcessFKConstraintInModelSubset = False
End Function

Function GenerateName(Obj)
    GenerateName = GlobalNamespacePropBool(Obj, "Generate Name", True)
End Function

Function IsNewObject(Obj)
    Dim Owner, Originals, Child
    IsNewObject = True
    Set Owner = Obj.Owner
    If Owner Is Nothing Then Exit Function
    Set Originals = Owner.OriginalChildren(Obj.TypeName)
    If Originals Is Nothing Then Exit Function
    For Each Child In Originals
        If Child.Id = Obj.Id Then
            IsNewObject = False
            Exit Function
        End If
    Next
End Function

Function ChildByName(OwnerObj, ChildTypeName, ChildName)
    Dim Child
    Set ChildByName = Nothing
    For Each Child In OwnerObj.Children(ChildTypeName)
        If Child.Name = ChildName Then
            Set ChildByName = Child
            Exit Function
        End If
    Next
End Function

' A column's default as its DDL writes it: also one its Default object
' inherits from a default template, which the column reads without storing.
Function column_default_expr(Column, Options)
    Dim Expression
    column_default_expr = ""
    Expression = GlobalNamespaceReadText(Column, "Default Expression")
    If Expression <> "" Then column_default_expr = "DEFAULT " & Expression
End Function

Function IsViewConstraint(Constraint)
    Dim Owner, OwnerOwner
    IsViewConstraint = False
    Set Owner = Constraint.Owner
    If Owner Is Nothing Then Exit Function
    If Owner.TypeName = "View" Or Owner.TypeName = "Materialized View" Then
        IsViewConstraint = True
        Exit Function
    End If
    Set OwnerOwner = Owner.Owner
    If OwnerOwner Is Nothing Then Exit Function
    If OwnerOwner.TypeName = "View" Or OwnerOwner.TypeName = "Materialized View" Then IsViewConstraint = True
End Function

' TrueWord or FalseWord by the object's Boolean property; "" when it has none.
Function GlobalNamespaceStateWord(Obj, PropName, TrueWord, FalseWord)
    GlobalNamespaceStateWord = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    If Obj.Property(PropName).AsBoolean Then
        GlobalNamespaceStateWord = TrueWord
    Else
        GlobalNamespaceStateWord = FalseWord
    End If
End Function

Function OracleConstraintState(Constraint)
    Dim State
    State = ""
    If GlobalNamespacePropBool(Constraint, "Generate", True) Then
        State = GlobalNamespaceStateWord(Constraint, "Deferrable", " DEFERRABLE", " NOT DEFERRABLE") & _
                GlobalNamespaceStateWord(Constraint, "Deferred", " INITIALLY DEFERRED", " INITIALLY IMMEDIATE")
        If IsViewConstraint(Constraint) Then
            State = State & " DISABLE"
        Else
            State = State & GlobalNamespaceStateWord(Constraint, "Enable", " ENABLE", " DISABLE")
        End If
        State = State & GlobalNamespaceStateWord(Constraint, "Validate", " VALIDATE", " NOVALIDATE")
    End If
    OracleConstraintState = State
End Function

Function PostgresqlConstraintState(Constraint)
    PostgresqlConstraintState = ""
    If Not GlobalNamespacePropBool(Constraint, "Generate", True) Then Exit Function
    If Not Constraint.HasProperty("Deferrable") Then Exit Function
    If Constraint.Property("Deferrable").AsBoolean Then
        PostgresqlConstraintState = "DEFERRABLE" & _
            GlobalNamespaceStateWord(Constraint, "Deferred", " INITIALLY DEFERRED", " INITIALLY IMMEDIATE")
    Else
        PostgresqlConstraintState = "NOT DEFERRABLE"
    End If
End Function

' The option's text with the two characters \n as a line end and \t as a tab.
Function GlobalNamespaceDelimiter(Options, OptionName)
    Dim Text
    Text = GlobalNamespaceOptionText(Options, OptionName)
    Text = Replace(Text, "\n", vbCrLf)
    GlobalNamespaceDelimiter = Replace(Text, "\t", Chr(9))
End Function

Function Delim(Options)
    Delim = GlobalNamespaceDelimiter(Options, "Delim")
End Function

Sub AddDelim(Options, Document)
    Document.Write Delim(Options)
End Sub

Function ProgDelim(Options)
    ProgDelim = GlobalNamespaceDelimiter(Options, "Prog Delim")
End Function

Sub AddProgDelim(Options, Document)
    Document.Write ProgDelim(Options)
End Sub

Function DatatypeName(Datatype)
    Dim Open
    Open = InStr(Datatype, "(")
    If Open > 0 Then
        DatatypeName = Left(Datatype, Open - 1)
    Else
        DatatypeName = Datatype
    End If
End Function

Function DatatypeParam1(Datatype)
    Dim Open, Comma
    DatatypeParam1 = ""
    Open = InStr(Datatype, "(")
    If Open = 0 Then Exit Function
    Comma = InStr(Open + 1, Datatype, ",")
    If Comma > 0 Then
        DatatypeParam1 = Mid(Datatype, Open + 1, Comma - Open - 1)
    ElseIf Len(Datatype) > Open Then
        DatatypeParam1 = Mid(Datatype, Open + 1, Len(Datatype) - Open - 1)
    End If
End Function

Function DatatypeParam2(Datatype)
    Dim Open, Comma
    DatatypeParam2 = ""
    Open = InStr(Datatype, "(")
    If Open = 0 Then Exit Function
    Comma = InStr(Open + 1, Datatype, ",")
    If Comma = 0 Then Exit Function
    If Len(Datatype) > Comma Then DatatypeParam2 = Mid(Datatype, Comma + 1, Len(Datatype) - Comma - 1)
End Function

Function OriginalObjectName(Obj)
    If Obj.HasOriginalProperty("Name") Then
        OriginalObjectName = Obj.OriginalProperty("Name").AsString
    Else
        OriginalObjectName = Obj.Name
    End If
End Function

' How an alter script sees the property change: "" when it is not among
' the modified properties or kept its text, "set" when it has a value now
' (new or other than before), "removed" when it had one and has none now.
Function GlobalNamespaceAlteration(Obj, ModifiedProps, Prop)
    Dim HasOriginal
    GlobalNamespaceAlteration = ""
    If Not IsObject(ModifiedProps) Then Exit Function
    If ModifiedProps Is Nothing Then Exit Function
    If Not ModifiedProps.HasProperty(Prop) Then Exit Function
    HasOriginal = Obj.HasOriginalProperty(Prop)
    If Obj.HasProperty(Prop) Then
        If HasOriginal Then
            If Obj.OriginalProperty(Prop).AsString = Obj.Property(Prop).AsString Then Exit Function
        End If
        GlobalNamespaceAlteration = "set"
    ElseIf HasOriginal Then
        GlobalNamespaceAlteration = "removed"
    End If
End Function

Function AlteredBoolProp(Obj, ModifiedProps, Prop, TrueStr, FalseStr, DefaultStr)
    AlteredBoolProp = ""
    Select Case GlobalNamespaceAlteration(Obj, ModifiedProps, Prop)
        Case "set"
            AlteredBoolProp = GlobalNamespaceStateWord(Obj, Prop, TrueStr, FalseStr)
        Case "removed"
            If Obj.OriginalProperty(Prop).AsBoolean Then AlteredBoolProp = DefaultStr
    End Select
End Function

Function AlteredProp(Obj, ModifiedProps, Prop, PrefixStr, PostStr, DefaultStr)
    AlteredProp = ""
    Select Case GlobalNamespaceAlteration(Obj, ModifiedProps, Prop)
        Case "set"
            AlteredProp = PrefixStr & Obj.Property(Prop).AsString & PostStr
        Case "removed"
            AlteredProp = DefaultStr
    End Select
End Function

Function AlteredIntPropWithSpecialVal(Obj, ModifiedProps, Prop, PrefixStr, SpecialStr, SpecialVal, DefaultStr)
    AlteredIntPropWithSpecialVal = ""
    Select Case GlobalNamespaceAlteration(Obj, ModifiedProps, Prop)
        Case "set"
            If Obj.Property(Prop).AsInteger = SpecialVal Then
                AlteredIntPropWithSpecialVal = SpecialStr
            Else
                AlteredIntPropWithSpecialVal = PrefixStr & Obj.Property(Prop).AsString
            End If
        Case "removed"
            AlteredIntPropWithSpecialVal = DefaultStr
    End Select
End Function

' The nearest of Obj and its owners whose type name is one of TypeNames
' (a text with each name between "|").
Function GlobalNamespaceOwnerOfType(Obj, TypeNames)
    Dim Current
    Set GlobalNamespaceOwnerOfType = Nothing
    If Not IsObject(Obj) Then Exit Function
    Set Current = Obj
    Do While Not Current Is Nothing
        If InStr(TypeNames, "|" & Current.TypeName & "|") > 0 Then
            Set GlobalNamespaceOwnerOfType = Current
            Exit Function
        End If
        Set Current = Current.Owner
    Loop
End Function

Function TableOwner(Obj)
    Set TableOwner = GlobalNamespaceOwnerOfType(Obj, "|Table|Table Template|View|View Template|Type Table|Internal Table|")
End Function

Function NonDomainTableOwner(Obj)
    Set NonDomainTableOwner = GlobalNamespaceOwnerOfType(Obj, "|Table|Type Table|Internal Table|")
End Function

Function IsTableInheritenceDependent(Obj)
    Dim Parents, Parent
    IsTableInheritenceDependent = False
    If Not Obj.HasLocalProperty("Inheritence Dependent Parents") Then Exit Function
    Set Parents = Obj.Property("Inheritence Dependent Parents").AsVector
    If Parents Is Nothing Then Exit Function
    For Each Parent In Parents
        If Not NonDomainTableOwner(Parent.AsObject) Is Nothing Then
            IsTableInheritenceDependent = True
            Exit Function
        End If
    Next
End Function

Function ExtendedPropClause(Obj, Options, PropName, Action)
    Dim Value, Text, Table, Level0Type, Clause
    ExtendedPropClause = ""
    Set Value = Obj.Property(PropName)
    If Value Is Nothing Then Exit Function
    If Trim(Value.AsString) = "" And Action <> "Drop" Then Exit Function

    Clause = "EXEC "
    Select Case Action
        Case "Add"
            Clause = Clause & "sp_addextendedproperty "
        Case "Update"
            Clause = Clause & "sp_updateextendedproperty "
        Case "Drop"
            Clause = Clause & "sp_dropextendedproperty "
    End Select
    If PropName = "Comment" Then
        Clause = Clause & "@name = 'MS_Description'"
    Else
        Clause = Clause & "@name = " & GlobalNamespaceSqlString(PropName)
    End If
    If Action <> "Drop" Then
        If PropName = "Comment" Then
            Text = GlobalNamespaceReadText(Obj, "Escaped Comment")
        Else
            Text = Value.AsString
        End If
        If PropName = "Comment" Then
            Clause = Clause & ", @value = '" & Text & "'"
        Else
            Clause = Clause & ", @value = " & GlobalNamespaceSqlString(Text)
        End If
    End If
    Clause = Clause & "," & vbCrLf & Chr(9)

    If Obj.TypeName = "Column" Then
        Set Table = TableOwner(Obj)
    Else
        Set Table = Obj
    End If
    Level0Type = "Schema"
    If GlobalNamespaceCurrentDatabaseName(Obj) = "SQL Server 2000" Then Level0Type = "User"
    Clause = Clause & "@level0type = '" & Level0Type & "', @level0name = " & GlobalNamespaceSqlString(GlobalNamespacePropText(Table, "Schema")) & "," & vbCrLf & Chr(9)
    Clause = Clause & "@level1type = '" & Table.TypeName & "', @level1name = " & GlobalNamespaceSqlString(Table.Name)
    If Obj.TypeName = "Column" Then
        Clause = Clause & "," & vbCrLf & Chr(9) & "@level2type = 'Column', @level2name = " & GlobalNamespaceSqlString(Obj.Name)
    End If
    ExtendedPropClause = Clause & ";" & Delim(Options) & vbCrLf
End Function

' A text as a SQL string literal: a quote inside it is doubled, so a user's
' value stays one literal and cannot end the statement. ("Escaped Comment"
' is escaped already and is written as it stands.)
Function GlobalNamespaceSqlString(Text)
    GlobalNamespaceSqlString = "'" & Replace(Text, "'", "''") & "'"
End Function

' The type name of the model's "Current Database" object.
Function GlobalNamespaceCurrentDatabaseName(Obj)
    Dim Root, Database
    GlobalNamespaceCurrentDatabaseName = ""
    Set Root = Obj.Model.AsObject
    If Root Is Nothing Then Exit Function
    If Not Root.HasProperty("Current Database") Then Exit Function
    Set Database = Root.Property("Current Database").AsObject
    If Database Is Nothing Then Exit Function
    GlobalNamespaceCurrentDatabaseName = Database.TypeName
End Function

' The model's user-defined properties whose "Generate" is true.
Function GlobalNamespaceGeneratedUserProperties(Obj)
    Dim Root, Definition, Names
    Names = ""
    Set Root = Obj.Model.AsObject
    If Not Root Is Nothing Then
        For Each Definition In Root.Children("User Defined Property")
            If GlobalNamespacePropBool(Definition, "Generate", False) Then Names = Names & Definition.Name & vbLf
        Next
    End If
    GlobalNamespaceGeneratedUserProperties = Split(Names, vbLf)
End Function

Function ColumnExtendedPropsClause(Column, Options, Add)
    Dim SubColumns, SubColumn, Clauses, Name
    ColumnExtendedPropsClause = ""
    If Not GlobalNamespacePropBool(Column, "Generate", True) Then Exit Function
    Clauses = ""
    Set SubColumns = Column.Children(Column.TypeName)
    If SubColumns.Count > 0 Then
        For Each SubColumn In SubColumns
            Clauses = Clauses & ColumnExtendedPropsClause(SubColumn, Options, Add)
        Next
    Else
        For Each Name In GlobalNamespaceGeneratedUserProperties(Column)
            If Name <> "" Then
                If Column.HasProperty(Name) Then Clauses = Clauses & ExtendedPropClause(Column, Options, Name, Add)
            End If
        Next
    End If
    ColumnExtendedPropsClause = Clauses
End Function

Function TableExtendedPropsClause(Table, Options)
    Dim Clauses, Name, Column, ColumnClauses
    Clauses = ""
    For Each Name In GlobalNamespaceGeneratedUserProperties(Table)
        If Name <> "" Then
            If Table.HasProperty(Name) Then Clauses = Clauses & ExtendedPropClause(Table, Options, Name, "Add")
        End If
    Next
    For Each Column In Table.Children("Column")
        ColumnClauses = ColumnExtendedPropsClause(Column, Options, "Add")
        If ColumnClauses <> "" Then Clauses = Clauses & vbCrLf & ColumnClauses
    Next
    TableExtendedPropsClause = Clauses
End Function
