' Index, Physical Properties: WITH (...) and the index's options, then its
' storage, each on a line of its own.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Parts, Text, Name, DataSpace, Key
    Parts = ""
    If GlobalNamespacePropText(Obj, "BOUNDING_BOX") <> "" Then Parts = SqsAppendLine(Parts, "BOUNDING_BOX = (" & Obj.Property("BOUNDING_BOX").AsString & ")")
    If GlobalNamespacePropText(Obj, "GRIDS") <> "" Then Parts = SqsAppendLine(Parts, "GRIDS = (" & Obj.Property("GRIDS").AsString & ")")
    If GlobalNamespacePropText(Obj, "CELLS_PER_OBJECT") <> "" Then Parts = SqsAppendLine(Parts, "CELLS_PER_OBJECT = " & Obj.Property("CELLS_PER_OBJECT").AsString)
    If Obj.HasProperty("PAD_INDEX") Then Parts = SqsAppendLine(Parts, "PAD_INDEX = " & SqsOnOff(Obj, "PAD_INDEX"))
    If GlobalNamespacePropText(Obj, "FILLFACTOR") <> "" Then Parts = SqsAppendLine(Parts, "FILLFACTOR = " & Obj.Property("FILLFACTOR").AsString)
    For Each Name In Array("SORT_IN_TEMPDB", "IGNORE_DUP_KEY", "STATISTICS_NORECOMPUTE", "DROP_EXISTING", "ONLINE", "ALLOW_ROW_LOCKS", "ALLOW_PAGE_LOCKS")
        If Obj.HasProperty(Name) Then Parts = SqsAppendLine(Parts, Name & " = " & SqsOnOff(Obj, Name))
    Next
    If GlobalNamespacePropText(Obj, "MAXDOP") <> "" Then Parts = SqsAppendLine(Parts, "MAXDOP = " & Obj.Property("MAXDOP").AsString)
    If GlobalNamespacePropText(Obj, "Data Compression") <> "" Then Parts = SqsAppendLine(Parts, "DATA_COMPRESSION = " & Obj.Property("Data Compression").AsString)
    Text = ""
    If Parts <> "" Then Text = vbCrLf & "WITH (" & vbCrLf & Parts & vbCrLf & ")"
    If SqsDatabase(Obj) <> "SQL Server Azure" Then
        Set DataSpace = SqsRef(Obj, "Dataspace")
        If Not DataSpace Is Nothing Then Text = Text & vbCrLf & "ON " & SqsIdent(DataSpace.Name, Options, Context)
        Set Key = SqsRef(Obj, "Key")
        If Key Is Nothing Then
            If GlobalNamespacePropText(Obj, "Filestream Dataspace") <> "" Then
                If UCase(Obj.Property("Filestream Dataspace").AsString) = "NULL" Then
                    Text = Text & vbCrLf & "FILESTREAM_ON ""NULL"""
                Else
                    Text = Text & vbCrLf & "FILESTREAM_ON " & SqsIdent(Obj.Property("Filestream Dataspace").AsString, Options, Context)
                End If
            End If
        End If
    End If
    Document.Write Text
End Sub

' ON or OFF by the Boolean property.
Function SqsOnOff(Obj, PropName)
    If Obj.Property(PropName).AsBoolean Then
        SqsOnOff = "ON"
    Else
        SqsOnOff = "OFF"
    End If
End Function

' The name as an identifier: between the family's quotes (brackets when the
' options say so, else double quotes), the closing quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function SqsIdent(Name, Options, Context)
    Dim Quote
    Quote = GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or IsReservedWord(Name)
    If InStr(Name, "]") > 0 Or InStr(Name, """") > 0 Or InStr(Name, "[") > 0 Then Quote = True
    If Not Quote Then
        SqsIdent = Name
    ElseIf GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
        SqsIdent = "[" & Replace(Name, "]", "]]") & "]"
    Else
        SqsIdent = """" & Replace(Name, """", """""") & """"
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
End Function

' The body so far and one more of its lines after a tab, the lines joined by
' "," and a line end; an empty line adds nothing.
Function SqsAppendLine(Body, Line)
    SqsAppendLine = Body
    If Line = "" Then Exit Function
    If Body <> "" Then SqsAppendLine = Body & "," & vbCrLf
    SqsAppendLine = SqsAppendLine & vbTab & Line
End Function

' The model's database, by its name ("SQL Server 2019", "SQL Server Azure").
Function SqsDatabase(Obj)
    SqsDatabase = GlobalNamespaceCurrentDatabaseName(Obj)
End Function
