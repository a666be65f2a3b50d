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
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                Source = PgCopySource(Column, Options, Context)
                If Source <> "" Then
                    If Columns <> "" Then
                        Columns = Columns & ", "
                        Values = Values & ", "
                    End If
                    Columns = Columns & PgIdent(Column.Name, Options, Context)
                    Values = Values & Source
                ElseIf PgCopyLacksValue(Column, Options, Context) Then
                    Notes = Notes & "--- TO DO: NO SUITABLE DEFAULT VALUE GENERATE FOR COLUMN " & CommentText(Column.Name) & "; PLEASE REVIEW SCRIPT FOR MANUAL CHANGES" & vbCrLf
                End If
            End If
        End If
    Next
    Document.Write PgHeader("--", "INSERT DATA", Obj.Name, Options) & Notes
    If Columns = "" Then Exit Sub
    Document.Write "INSERT INTO " & PgName(Obj, Options, Context) & "(" & Columns & ")" & vbCrLf & "SELECT " & Values & vbCrLf & "FROM " & PgTempTableName(Obj, Options, Context) & Delim(Options)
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

' Three header lines when headers are generated.
Function PgHeader(Dashes, Label, Name, Options)
    PgHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        PgHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to the server's 63 characters; a cut name ends in the
' table's id, so that two long names that begin alike stay apart.
Function PgTempName(Table)
    PgTempName = "QM_TEMP_" & Table.Name
    If Len(PgTempName) > 63 Then PgTempName = Left(PgTempName, 54) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function

' The temporary copy's name in the table's schema, quoted as names are.
Function PgTempTableName(Table, Options, Context)
    Dim Schema
    PgTempTableName = PgIdent(PgTempName(Table), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then PgTempTableName = PgIdent(Schema, Options, Context) & "." & PgTempTableName
End Function

' What the data copy of a rebuilt table puts into the column: the column of
' the same object in the temporary copy, else its insert value; "" for
' neither.
Function PgCopySource(Column, Options, Context)
    Dim Former
    PgCopySource = ""
    If Not IsNewObject(Column) Then
        PgCopySource = PgIdent(OriginalObjectName(Column), Options, Context)
        ' The table's earlier children carry their changes, and with them
        ' the name the column had in the copy (a column renamed with the
        ' parent table its foreign key refers to).
        If Not Column.Owner Is Nothing Then
            For Each Former In PgOriginals(Column.Owner, "Column")
                If Former.Id = Column.Id Then PgCopySource = PgIdent(OriginalObjectName(Former), Options, Context)
            Next
        End If
    ElseIf GlobalNamespacePropText(Column, "Insert Value For Column") <> "" Then
        PgCopySource = Column.Property("Insert Value For Column").AsString
    End If
End Function

' Whether the column must have a value that the copy cannot give it.
Function PgCopyLacksValue(Column, Options, Context)
    PgCopyLacksValue = False
    If PgCopySource(Column, Options, Context) <> "" Then Exit Function
    If Not GlobalNamespacePropBool(Column, "Not Null", False) Then Exit Function
    If column_default_expr(Column, Options) <> "" Then Exit Function
    If PgIsSerial(GlobalNamespacePropText(Column, "Datatype")) Then Exit Function
    PgCopyLacksValue = True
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

' The children of a type the object had before the change; its children now
' outside an alter script.
Function PgOriginals(Obj, TypeName)
    Dim Children
    Children = Empty
    If IsObject(Obj.OriginalChildren(TypeName)) Then Set Children = Obj.OriginalChildren(TypeName)
    If IsObject(Children) Then
        Set PgOriginals = Children
    Else
        Set PgOriginals = Obj.Children(TypeName)
    End If
End Function
