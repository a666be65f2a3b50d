' Index, Physical Properties: the index's physical clause, each part on a
' line of its own: segment attributes, COMPRESS or NOCOMPRESS, LOCAL,
' REVERSE, INVISIBLE, PARALLEL or NOPARALLEL.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Clause
    Text = Obj.Evaluate("Segment Attributes")
    Clause = ""
    If Obj.HasProperty("COMPRESS") Then
        If Obj.Property("COMPRESS").AsBoolean Then
            Clause = Trim("COMPRESS " & GlobalNamespacePropText(Obj, "PREFIX LENGTH"))
        Else
            Clause = "NOCOMPRESS"
        End If
    End If
    Text = OraLine(Text, Clause)
    If UCase(GlobalNamespacePropText(Obj, "Locality")) = "LOCAL" Then Text = OraLine(Text, "LOCAL")
    Text = OraLine(Text, OraFlag(Obj, "REVERSE", "REVERSE", ""))
    ' VISIBLE is the database's default: only an invisible index says so.
    Text = OraLine(Text, OraFlag(Obj, "INVISIBLE", "INVISIBLE", ""))
    If Obj.HasProperty("PARALLEL") Then
        If Obj.Property("PARALLEL").AsBoolean Then
            Text = OraLine(Text, Trim("PARALLEL " & GlobalNamespacePropText(Obj, "DEGREE")))
        Else
            Text = OraLine(Text, "NOPARALLEL")
        End If
    End If
    Document.Write Text
End Sub

' Lines and one more; an empty line adds nothing.
Function OraLine(Lines, Line)
    OraLine = Lines
    If Line = "" Then Exit Function
    If Lines <> "" Then OraLine = Lines & vbCrLf
    OraLine = OraLine & Line
End Function

' The word for a Boolean property: TrueWord or FalseWord, "" when unset.
Function OraFlag(Obj, PropName, TrueWord, FalseWord)
    OraFlag = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    If Obj.Property(PropName).AsBoolean Then
        OraFlag = TrueWord
    Else
        OraFlag = FalseWord
    End If
End Function
