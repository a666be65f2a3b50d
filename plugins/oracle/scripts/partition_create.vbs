' Partition, Create Script: PARTITION <name> VALUES LESS THAN (...) or
' VALUES (...), its segment attributes, key compression and subpartitions.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Values, Segment, Subs, Sub_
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

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function
