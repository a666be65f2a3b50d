' Table, Drop Temporary Script: the temporary copy of a rebuilt table goes
' once its rows are back; a copy whose rows could not all come back (a NOT
' NULL column with nothing to take) is kept, and says so.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Item, Column, Missing
    Missing = ""
    For Each Item In Obj.Property("Generation Order").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If Db2CopyLacksValue(Column, Options, Context) Then Missing = Missing & " " & Column.Name
        End If
    Next
    If Missing <> "" Then
        Document.Write Db2Unsafe(Db2TempName(Obj) & " is kept: no value to copy into column(s)" & Missing)
        Exit Sub
    End If
    Document.Write "DROP TABLE " & Db2TempTableName(Obj, Options, Context) & Delim(Options)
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

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to the server's 128 characters; a cut name ends in the
' table's id, so that two long names that begin alike stay apart.
Function Db2TempName(Table)
    Db2TempName = "QM_TEMP_" & Table.Name
    If Len(Db2TempName) > 128 Then Db2TempName = Left(Db2TempName, 119) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function

' The temporary copy's name in the table's schema, quoted as names are.
Function Db2TempTableName(Table, Options, Context)
    Dim Schema
    Db2TempTableName = Db2Ident(Db2TempName(Table), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then Db2TempTableName = Db2Ident(Schema, Options, Context) & "." & Db2TempTableName
End Function

' What the data copy of a rebuilt table puts into the column: the column of
' the same object in the temporary copy, else its insert value; "" for
' neither.
Function Db2CopySource(Column, Options, Context)
    Db2CopySource = ""
    If Not IsNewObject(Column) Then
        Db2CopySource = Db2Ident(OriginalObjectName(Column), Options, Context)
    ElseIf GlobalNamespacePropText(Column, "Insert Value For Column") <> "" Then
        Db2CopySource = Column.Property("Insert Value For Column").AsString
    End If
End Function

' Whether the column must have a value that the copy cannot give it.
Function Db2CopyLacksValue(Column, Options, Context)
    Db2CopyLacksValue = False
    If Db2CopySource(Column, Options, Context) <> "" Then Exit Function
    If Not GlobalNamespacePropBool(Column, "Not Null", False) Then Exit Function
    If column_default_expr(Column, Options) <> "" Then Exit Function
    If GlobalNamespacePropBool(Column, "Auto Increment", False) Then Exit Function
    Db2CopyLacksValue = True
End Function

' A comment that tells the reader of a change the script does not make,
' each line of it after "-- ".
Function Db2Unsafe(Text)
    Db2Unsafe = "-- " & CommentText(Text) & vbCrLf
End Function
