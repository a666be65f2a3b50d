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
                Source = OdbcCopySource(Column, Options, Context)
                If Source <> "" Then
                    If Columns <> "" Then
                        Columns = Columns & ", "
                        Values = Values & ", "
                    End If
                    Columns = Columns & OdbcIdent(Column.Name, Options, Context)
                    Values = Values & Source
                ElseIf OdbcCopyLacksValue(Column, Options, Context) Then
                    Notes = Notes & "--- TO DO: NO SUITABLE DEFAULT VALUE GENERATE FOR COLUMN " & CommentText(Column.Name) & "; PLEASE REVIEW SCRIPT FOR MANUAL CHANGES" & vbCrLf
                End If
            End If
        End If
    Next
    Document.Write OdbcHeader("INSERT DATA FROM TEMPORARY TABLE", OdbcTempName(Obj) & " -> " & Obj.Name, Options) & Notes
    If Columns = "" Then Exit Sub
    Document.Write "INSERT INTO " & OdbcName(Obj, Options, Context) & "(" & Columns & ")" & vbCrLf & "SELECT " & Values & vbCrLf & "FROM " & OdbcTempTableName(Obj, Options, Context) & Delim(Options)
End Sub


' What the copy puts into the column: its former self, else its insert
' value; "" for neither.
Function OdbcCopySource(Column, Options, Context)
    Dim Former
    OdbcCopySource = ""
    If Not IsNewObject(Column) Then
        OdbcCopySource = OdbcIdent(OriginalObjectName(Column), Options, Context)
        ' The table's earlier children carry their changes, and with them
        ' the name the column had in the copy.
        If Not Column.Owner Is Nothing Then
            For Each Former In OdbcOriginals(Column.Owner, "Column")
                If Former.Id = Column.Id Then OdbcCopySource = OdbcIdent(OriginalObjectName(Former), Options, Context)
            Next
        End If
    ElseIf GlobalNamespacePropText(Column, "Insert Value For Column") <> "" Then
        OdbcCopySource = Column.Property("Insert Value For Column").AsString
    End If
End Function

' Whether the column must have a value the copy cannot give it.
Function OdbcCopyLacksValue(Column, Options, Context)
    OdbcCopyLacksValue = False
    If OdbcCopySource(Column, Options, Context) <> "" Then Exit Function
    If Not GlobalNamespacePropBool(Column, "Not Null", False) Then Exit Function
    If column_default_expr(Column, Options) <> "" Then Exit Function
    OdbcCopyLacksValue = True
End Function

' The name in double quotes, a quote inside doubled, when the options ask
' for quoted names or the name needs them.
Function OdbcIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        OdbcIdent = """" & Replace(Name, """", """""") & """"
    Else
        OdbcIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function OdbcName(Obj, Options, Context)
    Dim Schema
    OdbcName = OdbcIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then OdbcName = OdbcIdent(Schema, Options, Context) & "." & OdbcName
End Function

' Three header lines when headers are generated.
Function OdbcHeader(Label, Name, Options)
    OdbcHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then OdbcHeader = "--" & vbCrLf & "-- " & Label & ": " & CommentText(Name) & vbCrLf & "--" & vbCrLf
End Function

' The children of a type the object had before the change.
Function OdbcOriginals(Obj, TypeName)
    Dim Children
    Children = Empty
    If IsObject(Obj.OriginalChildren(TypeName)) Then Set Children = Obj.OriginalChildren(TypeName)
    If IsObject(Children) Then
        Set OdbcOriginals = Children
    Else
        Set OdbcOriginals = Obj.Children(TypeName)
    End If
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to 256 characters ending in the table's id.
Function OdbcTempName(Table)
    OdbcTempName = "QM_TEMP_" & Table.Name
    If Len(OdbcTempName) > 256 Then OdbcTempName = Left(OdbcTempName, 247) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function

' The temporary copy's name in the table's schema.
Function OdbcTempTableName(Table, Options, Context)
    Dim Schema
    OdbcTempTableName = OdbcIdent(OdbcTempName(Table), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then OdbcTempTableName = OdbcIdent(Schema, Options, Context) & "." & OdbcTempTableName
End Function
