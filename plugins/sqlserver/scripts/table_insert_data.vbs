' Table, Insert Data Script: the rows of a rebuilt table come back from its
' temporary copy, each column from its former self or its insert value; a
' NOT NULL column with neither is named for review. Identity values are
' kept; computed and rowversion columns fill themselves.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Item, Column, Columns, Values, Source, Notes, Identity, Name
    Columns = ""
    Values = ""
    Notes = ""
    Identity = False
    For Each Item In Obj.Property("Generation Order").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Auto Increment", False) Then Identity = True
            Name = LCase(DatatypeName(GlobalNamespacePropText(Column, "Datatype")))
            If GlobalNamespacePropBool(Column, "Generate", True) And Not GlobalNamespacePropBool(Column, "Is Computed", False) And Name <> "timestamp" And Name <> "rowversion" Then
                Source = ""
                If Not IsNewObject(Column) Then
                    Source = SqsIdent(SqsFormerName(Obj, Column), Options, Context)
                ElseIf GlobalNamespacePropText(Column, "Insert Value For Column") <> "" Then
                    Source = Column.Property("Insert Value For Column").AsString
                End If
                If Source <> "" Then
                    If Columns <> "" Then
                        Columns = Columns & ", "
                        Values = Values & ", "
                    End If
                    Columns = Columns & SqsIdent(Column.Name, Options, Context)
                    Values = Values & Source
                ElseIf GlobalNamespacePropBool(Column, "Not Null", False) And GlobalNamespacePropText(Column, "Default Expression") = "" And Not GlobalNamespacePropBool(Column, "Auto Increment", False) Then
                    Notes = Notes & "--- TO DO: NO SUITABLE DEFAULT VALUE GENERATE FOR COLUMN " & CommentText(Column.Name) & "; PLEASE REVIEW SCRIPT FOR MANUAL CHANGES" & vbCrLf
                End If
            End If
        End If
    Next
    Document.Write SqsHeader("---", "INSERT DATA FROM TEMPORARY TABLE", SqsTempName(Obj) & " -> " & Obj.Name, Options) & Notes
    If Columns = "" Then Exit Sub
    If Identity Then Document.Write "SET IDENTITY_INSERT " & SqsName(Obj, Options, Context) & " ON" & vbCrLf
    Document.Write "INSERT INTO " & SqsName(Obj, Options, Context) & "(" & Columns & ")" & vbCrLf & "SELECT " & Values & vbCrLf & "FROM " & SqsTempTableName(Obj, Options, Context) & Delim(Options)
    If Identity Then Document.Write "SET IDENTITY_INSERT " & SqsName(Obj, Options, Context) & " OFF" & Delim(Options)
End Sub

' The name the column had in the copy: the table's earlier children carry
' their changes.
Function SqsFormerName(Table, Column)
    Dim Former
    SqsFormerName = OriginalObjectName(Column)
    For Each Former In SqsOriginals(Table, "Column")
        If Former.Id = Column.Id Then SqsFormerName = OriginalObjectName(Former)
    Next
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

' The object's name, after its schema when it has one and schema names are
' generated.
Function SqsName(Obj, Options, Context)
    Dim Schema
    SqsName = SqsIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then SqsName = SqsIdent(Schema, Options, Context) & "." & SqsName
End Function

' Three header lines when headers are generated.
Function SqsHeader(Dashes, Label, Name, Options)
    SqsHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        SqsHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' The children of a type the object had before the change; its children now
' outside an alter script.
Function SqsOriginals(Obj, TypeName)
    Dim Children
    Children = Empty
    If IsObject(Obj.OriginalChildren(TypeName)) Then Set Children = Obj.OriginalChildren(TypeName)
    If IsObject(Children) Then
        Set SqsOriginals = Children
    Else
        Set SqsOriginals = Obj.Children(TypeName)
    End If
End Function

' The name of a table's temporary copy while it is built again: QM_TEMP_ and
' its name, cut to the server's 128 characters; a cut name ends in the
' table's id, so that two long names that begin alike stay apart.
Function SqsTempName(Table)
    SqsTempName = "QM_TEMP_" & Table.Name
    If Len(SqsTempName) > 128 Then SqsTempName = Left(SqsTempName, 119) & "_" & Right("00000000" & Hex(Table.Id), 8)
End Function

' The temporary copy's name in the table's schema, quoted as names are.
Function SqsTempTableName(Table, Options, Context)
    Dim Schema
    SqsTempTableName = SqsIdent(SqsTempName(Table), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then SqsTempTableName = SqsIdent(Schema, Options, Context) & "." & SqsTempTableName
End Function
