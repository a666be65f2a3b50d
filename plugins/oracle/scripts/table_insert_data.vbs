' Table, Insert Data Script: the rows of a rebuilt table come back from its
' temporary copy, each column from its former self or its insert value; a
' NOT NULL column with neither is named for review.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Item, Column, Columns, Values, Source, Notes
    Columns = ""
    Values = ""
    Notes = ""
    For Each Item In Obj.Property("Generation Order").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If OraCopied(Column) Then
                Source = OraCopySource(Column, Options, Context)
                If Source <> "" Then
                    If Columns <> "" Then
                        Columns = Columns & ", "
                        Values = Values & ", "
                    End If
                    Columns = Columns & OraIdent(Column.Name, Options, Context)
                    Values = Values & Source
                ElseIf GlobalNamespacePropBool(Column, "Not Null", False) And column_default_expr(Column, Options) = "" Then
                    Notes = Notes & "--- TO DO: NO SUITABLE DEFAULT VALUE GENERATE FOR COLUMN " & CommentText(Column.Name) & "; PLEASE REVIEW SCRIPT FOR MANUAL CHANGES" & vbCrLf
                End If
            End If
        End If
    Next
    Document.Write OraHeader("INSERT DATA", Obj.Name, Options) & Notes
    ' A column named in a note is left out: the insert then fails on it and
    ' the rows stay in the temporary copy, which is kept.
    If Columns = "" Then Exit Sub
    Document.Write "INSERT INTO " & OraName(Obj, Options, Context) & " (" & Columns & ")" & vbCrLf & "SELECT " & Values & vbCrLf & "FROM " & OraTempTableName(Obj, Options, Context) & Delim(Options)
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

' The three header lines when the options ask for headers.
Function OraHeader(Label, Name, Options)
    OraHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        OraHeader = "---" & vbCrLf & "--- " & Label & ": " & CommentText(Name) & vbCrLf & "---" & vbCrLf
    End If
End Function

' The longest name the database takes: 128 characters from 12.2 on, 30 before.
Function OraNameLimit(Obj)
    Select Case GlobalNamespaceCurrentDatabaseName(Obj)
        Case "Oracle 18c", "Oracle 19c"
            OraNameLimit = 128
        Case Else
            OraNameLimit = 30
    End Select
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to the database's limit; a cut name ends in the table's id,
' so that two long names that begin alike stay apart.
Function OraTempName(Table)
    Dim Limit
    Limit = OraNameLimit(Table)
    OraTempName = "QM_TEMP_" & Table.Name
    If Len(OraTempName) > Limit Then OraTempName = Left(OraTempName, Limit - 9) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function

' The temporary copy's name in the table's schema, quoted as names are.
Function OraTempTableName(Table, Options, Context)
    OraTempTableName = OraSchemaPrefix(GlobalNamespacePropText(Table, "Schema"), Options, Context) & OraIdent(OraTempName(Table), Options, Context)
End Function

' Whether a rebuilt table's column takes a value from the copied rows: it is
' generated, not computed and not an identity the database always makes.
Function OraCopied(Column)
    OraCopied = False
    If Not GlobalNamespacePropBool(Column, "Generate", True) Then Exit Function
    If GlobalNamespacePropBool(Column, "Is Computed", False) Then Exit Function
    If (GlobalNamespacePropBool(Column, "Identity", False) Or GlobalNamespacePropBool(Column, "Auto Increment", False)) And Not GlobalNamespacePropBool(Column, "Increment By Default", False) Then Exit Function
    OraCopied = True
End Function

' The value a column takes from the temporary copy: the column it was (by
' its name then), else its insert value; "" when it has neither.
Function OraCopySource(Column, Options, Context)
    Dim Former
    OraCopySource = ""
    If Not IsNewObject(Column) Then
        OraCopySource = OraIdent(OriginalObjectName(Column), Options, Context)
        ' The table's earlier children carry their changes, and with them
        ' the name the column had in the copy (a column renamed with the
        ' parent table its foreign key refers to).
        If Not Column.Owner Is Nothing Then
            For Each Former In OraOriginals(Column.Owner, "Column")
                If Former.Id = Column.Id Then OraCopySource = OraIdent(OriginalObjectName(Former), Options, Context)
            Next
        End If
    ElseIf GlobalNamespacePropText(Column, "Insert Value For Column") <> "" Then
        OraCopySource = Column.Property("Insert Value For Column").AsString
    End If
End Function

' The children of a type the object had before the change; its children now
' outside an alter script.
Function OraOriginals(Obj, TypeName)
    Dim Children
    Children = Empty
    If IsObject(Obj.OriginalChildren(TypeName)) Then Set Children = Obj.OriginalChildren(TypeName)
    If IsObject(Children) Then
        Set OraOriginals = Children
    Else
        Set OraOriginals = Obj.Children(TypeName)
    End If
End Function
