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
                Source = MyCopySource(Column, Options, Context)
                If Source <> "" Then
                    If Columns <> "" Then
                        Columns = Columns & ", "
                        Values = Values & ", "
                    End If
                    Columns = Columns & MyIdent(Column.Name, Options, Context)
                    Values = Values & Source
                ElseIf MyCopyLacksValue(Column, Options, Context) Then
                    Notes = Notes & "--- TO DO: NO SUITABLE DEFAULT VALUE GENERATE FOR COLUMN " & CommentText(Column.Name) & "; PLEASE REVIEW SCRIPT FOR MANUAL CHANGES" & vbCrLf
                End If
            End If
        End If
    Next
    Document.Write Notes
    If Columns = "" Then Exit Sub
    Document.Write "INSERT INTO " & MyName(Obj, Options, Context) & "(" & Columns & ")" & vbCrLf & "SELECT " & Values & vbCrLf & "FROM " & MyTempTableName(Obj, Options, Context) & Delim(Options)
End Sub

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' The object's name, after its database when it has one and schema names are
' generated.
Function MyName(Obj, Options, Context)
    Dim Schema
    MyName = MyIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then MyName = MyIdent(Schema, Options, Context) & "." & MyName
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to the server's 64 characters; a cut name ends in the
' table's id, so that two long names that begin alike stay apart.
Function MyTempName(Table)
    MyTempName = "QM_TEMP_" & Table.Name
    If Len(MyTempName) > 64 Then MyTempName = Left(MyTempName, 55) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function

' The temporary copy's name in the table's database, quoted as names are.
Function MyTempTableName(Table, Options, Context)
    Dim Schema
    MyTempTableName = MyIdent(MyTempName(Table), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then MyTempTableName = MyIdent(Schema, Options, Context) & "." & MyTempTableName
End Function

' What the data copy of a rebuilt table puts into the column: the column of
' the same object in the temporary copy, else its insert value; "" for
' neither.
Function MyCopySource(Column, Options, Context)
    Dim Former
    MyCopySource = ""
    If Not IsNewObject(Column) Then
        MyCopySource = MyIdent(OriginalObjectName(Column), Options, Context)
        ' The table's earlier children carry their changes, and with them
        ' the name the column had in the copy (a column renamed with the
        ' parent table its foreign key refers to).
        If Not Column.Owner Is Nothing Then
            For Each Former In MyOriginals(Column.Owner, "Column")
                If Former.Id = Column.Id Then MyCopySource = MyIdent(OriginalObjectName(Former), Options, Context)
            Next
        End If
    ElseIf GlobalNamespacePropText(Column, "Insert Value For Column") <> "" Then
        MyCopySource = Column.Property("Insert Value For Column").AsString
    End If
End Function

' Whether the column must have a value that the copy cannot give it.
Function MyCopyLacksValue(Column, Options, Context)
    MyCopyLacksValue = False
    If MyCopySource(Column, Options, Context) <> "" Then Exit Function
    If Not GlobalNamespacePropBool(Column, "Not Null", False) Then Exit Function
    If column_default_expr(Column, Options) <> "" Then Exit Function
    If GlobalNamespacePropBool(Column, "Auto Increment", False) Then Exit Function
    MyCopyLacksValue = True
End Function

' The children of a type the object had before the change; its children now
' outside an alter script.
Function MyOriginals(Obj, TypeName)
    Dim Children
    Children = Empty
    If IsObject(Obj.OriginalChildren(TypeName)) Then Set Children = Obj.OriginalChildren(TypeName)
    If IsObject(Children) Then
        Set MyOriginals = Children
    Else
        Set MyOriginals = Obj.Children(TypeName)
    End If
End Function
