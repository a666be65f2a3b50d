' Partition, Create Script: PARTITION <name> VALUES LESS THAN (...) or
' VALUES (...), its segment attributes, key compression, OVERFLOW, the
' storage of its LOB and VARRAY columns, and its subpartitions.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Values, Segment, Subs, Sub_, Overflow, Item, Column
    Text = "PARTITION"
    If GlobalNamespacePropBool(Obj, "Generate Name", True) Then Text = Text & " " & OraIdent(Obj.Name, Options, Context)
    Values = GlobalNamespacePropText(Obj, "Range Values")
    If Values = "" Then Values = GlobalNamespacePropText(Obj, "Range Value")
    If Values <> "" Then
        Text = Text & " VALUES LESS THAN (" & Values & ")"
    ElseIf GlobalNamespacePropText(Obj, "List Values") <> "" Then
        Text = Text & " VALUES (" & Obj.Property("List Values").AsString & ")"
    End If
    Segment = Obj.Evaluate("Local Properties of Segment Attributes")
    If Segment <> "" Then Text = Text & vbCrLf & vbTab & Replace(Segment, vbCrLf, vbCrLf & vbTab)
    If GlobalNamespacePropBool(Obj, "KEY COMPRESSION", False) Then Text = Text & vbCrLf & vbTab & Trim("COMPRESS " & GlobalNamespacePropText(Obj, "PREFIX LENGTH"))
    If GlobalNamespacePropBool(Obj, "OVERFLOW", False) Then
        Overflow = ""
        For Each Item In Obj.Children("Overflow Storage")
            Overflow = Item.Evaluate("Segment Attributes")
        Next
        Text = Text & vbCrLf & vbTab & "OVERFLOW"
        If Overflow <> "" Then Text = Text & " " & Replace(Overflow, vbCrLf, " ")
    End If
    For Each Item In Obj.Children("Lob Storage")
        Set Column = Nothing
        If Item.HasProperty("LOB_item") Then Set Column = Item.Property("LOB_item").AsObject
        If Not Column Is Nothing Then Text = Text & OraPartitionLob(Column, Item.CreateStatement, Options, Context)
    Next
    Subs = ""
    For Each Sub_ In Obj.Children("Subpartition")
        If Subs <> "" Then Subs = Subs & ","
        Subs = Subs & vbCrLf & vbTab & vbTab & Sub_.CreateStatement
    Next
    If Subs <> "" Then
        Text = Text & vbCrLf & vbTab & "(" & Subs & vbCrLf & vbTab & ")"
    ElseIf GlobalNamespacePropText(Obj, "Subpartition Quantity") <> "" Then
        Text = Text & vbCrLf & vbTab & "SUBPARTITIONS " & Obj.Property("Subpartition Quantity").AsString
        If GlobalNamespacePropText(Obj, "Hash Subpartition Tablespaces") <> "" Then Text = Text & " STORE IN (" & Obj.Property("Hash Subpartition Tablespaces").AsString & ")"
    End If
    Document.Write Text
End Sub

' The storage of one LOB or VARRAY column in the partition, on a line of its
' own: LOB (<column>) STORE AS and the LOB storage's text, or for a VARRAY
' VARRAY <column> STORE AS [SECUREFILE or BASICFILE] LOB and the rest (the
' file kind comes before LOB there); "" when the storage sets nothing.
Function OraPartitionLob(Column, Lob, Options, Context)
    Dim Datatype, IsVarray, FileKind, Rest
    OraPartitionLob = ""
    IsVarray = False
    If Column.HasProperty("Datatype") Then
        Set Datatype = Column.Property("Datatype").AsObject
        If Not Datatype Is Nothing Then IsVarray = (UCase(GlobalNamespacePropText(Datatype, "Type")) = "VARRAY")
    End If
    If Not IsVarray Then
        If Lob <> "" Then OraPartitionLob = vbCrLf & vbTab & "LOB (" & OraIdent(Column.Name, Options, Context) & ") STORE AS " & Lob
        Exit Function
    End If
    FileKind = ""
    Rest = Lob
    If Left(Rest, 10) = "SECUREFILE" Or Left(Rest, 9) = "BASICFILE" Then
        FileKind = Left(Rest, InStr(Rest & " ", " ") - 1) & " "
        Rest = Trim(Mid(Rest, Len(FileKind) + 1))
    End If
    If Rest <> "" Then OraPartitionLob = vbCrLf & vbTab & "VARRAY " & OraIdent(Column.Name, Options, Context) & " STORE AS " & FileKind & "LOB " & Rest
End Function

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function
