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
                Source = AccCopySource(Column, Options, Context)
                If Source <> "" Then
                    If Columns <> "" Then
                        Columns = Columns & ", "
                        Values = Values & ", "
                    End If
                    Columns = Columns & AccIdent(Column.Name, Options, Context)
                    Values = Values & Source
                ElseIf AccCopyLacksValue(Column, Options, Context) Then
                    Notes = Notes & "--- TO DO: NO SUITABLE DEFAULT VALUE GENERATE FOR COLUMN " & CommentText(Column.Name) & "; PLEASE REVIEW SCRIPT FOR MANUAL CHANGES" & vbCrLf
                End If
            End If
        End If
    Next
    Document.Write AccHeader("INSERT DATA FROM TEMPORARY TABLE", AccTempName(Obj) & " -> " & Obj.Name, Options) & Notes
    If Columns = "" Then Exit Sub
    Document.Write "INSERT INTO " & AccName(Obj, Options, Context) & "(" & Columns & ")" & vbCrLf & "SELECT " & Values & vbCrLf & "FROM " & AccTempTableName(Obj, Options, Context) & Delim(Options)
End Sub


' What the copy puts into the column: its former self, else its insert
' value; "" for neither.
Function AccCopySource(Column, Options, Context)
    Dim Former
    AccCopySource = ""
    If Not IsNewObject(Column) Then
        AccCopySource = AccIdent(OriginalObjectName(Column), Options, Context)
        ' The table's earlier children carry their changes, and with them
        ' the name the column had in the copy.
        If Not Column.Owner Is Nothing Then
            For Each Former In AccOriginals(Column.Owner, "Column")
                If Former.Id = Column.Id Then AccCopySource = AccIdent(OriginalObjectName(Former), Options, Context)
            Next
        End If
    ElseIf GlobalNamespacePropText(Column, "Insert Value For Column") <> "" Then
        AccCopySource = Column.Property("Insert Value For Column").AsString
    End If
End Function

' Whether the column must have a value the copy cannot give it.
Function AccCopyLacksValue(Column, Options, Context)
    AccCopyLacksValue = False
    If AccCopySource(Column, Options, Context) <> "" Then Exit Function
    If Not GlobalNamespacePropBool(Column, "Not Null", False) Then Exit Function
    If column_default_expr(Column, Options) <> "" Then Exit Function
    AccCopyLacksValue = True
End Function

' The name between the family's quotes (brackets when the options say so,
' else back quotes), the closing quote inside doubled, when the options ask
' for quoted names or the name needs them.
Function AccIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or InStr(Name, "]") > 0 Then
        If GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
            AccIdent = "[" & Replace(Name, "]", "]]") & "]"
        Else
            AccIdent = "`" & Replace(Name, "`", "``") & "`"
        End If
    Else
        AccIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function AccName(Obj, Options, Context)
    Dim Schema
    AccName = AccIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then AccName = AccIdent(Schema, Options, Context) & "." & AccName
End Function

' Three header lines when headers are generated.
Function AccHeader(Label, Name, Options)
    AccHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then AccHeader = "--" & vbCrLf & "-- " & Label & ": " & CommentText(Name) & vbCrLf & "--" & vbCrLf
End Function

' The children of a type the object had before the change.
Function AccOriginals(Obj, TypeName)
    Dim Children
    Children = Empty
    If IsObject(Obj.OriginalChildren(TypeName)) Then Set Children = Obj.OriginalChildren(TypeName)
    If IsObject(Children) Then
        Set AccOriginals = Children
    Else
        Set AccOriginals = Obj.Children(TypeName)
    End If
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to 256 characters ending in the table's id.
Function AccTempName(Table)
    AccTempName = "QM_TEMP_" & Table.Name
    If Len(AccTempName) > 256 Then AccTempName = Left(AccTempName, 247) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function

' The temporary copy's name in the table's schema.
Function AccTempTableName(Table, Options, Context)
    Dim Schema
    AccTempTableName = AccIdent(AccTempName(Table), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then AccTempTableName = AccIdent(Schema, Options, Context) & "." & AccTempTableName
End Function
