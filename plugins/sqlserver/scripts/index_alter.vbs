' Index, Alter Script: an index whose kind, columns or uniqueness changed is
' dropped and created again (a key's index by the key's Recreate Script);
' otherwise a rename, then the changed options by ALTER INDEX ... SET and
' ALTER INDEX ... REBUILD WITH.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Key, Name, Parts, Rebuild, Target
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    If SqsChanged(Obj, "CLUSTERED") Or SqsChanged(Obj, "Included Columns") Or SqsChanged(Obj, "Schema") Or SqsChanged(Obj, "Unique") Then
        Set Key = SqsRef(Obj, "Key")
        If Not Key Is Nothing Then
            If Key.TypeName = "Key Constraint" Then
                Document.Write Key.Evaluate("Recreate Script")
                Exit Sub
            End If
        End If
        Document.Write SqsHeader("---", "RECREATE INDEX", Obj.Name, Options)
        Document.Write SqsDropUnder(Obj, OriginalObjectName(Obj), Table, Options, Context) & vbCrLf & Obj.CreateStatement
        Exit Sub
    End If
    ' The index of a key takes the key's new name with it.
    Set Key = SqsRef(Obj, "Key")
    If Not Key Is Nothing Then
        If Key.TypeName <> "Key Constraint" Then Set Key = Nothing
    End If
    If SqsChanged(Obj, "Name") And Key Is Nothing Then
        Document.Write SqsHeader("---", "RENAME INDEX", OriginalObjectName(Obj), Options)
        Document.Write "EXEC sp_rename " & SqsLiteral(SqsBracketed(GlobalNamespacePropText(Table, "Schema")) & SqsBracketed(Table.Name) & "[" & Replace(OriginalObjectName(Obj), "]", "]]") & "]") & ", " & SqsLiteral(Obj.Name) & ", N'INDEX'" & Delim(Options)
    End If
    Target = "ALTER INDEX " & SqsIdent(Obj.Name, Options, Context) & " ON " & SqsName(Table, Options, Context)
    Parts = ""
    For Each Name In Array("ALLOW_ROW_LOCKS", "ALLOW_PAGE_LOCKS", "IGNORE_DUP_KEY", "STATISTICS_NORECOMPUTE")
        If SqsChanged(Obj, Name) Then Parts = SqsAppendLine(Parts, Name & " = " & SqsOnOffOf(Obj, Name))
    Next
    If Parts <> "" Then
        Document.Write SqsHeader("---", "ALTER INDEX", Obj.Name, Options)
        Document.Write Target & " SET" & vbCrLf & "(" & vbCrLf & Parts & vbCrLf & ")" & Delim(Options)
    End If
    Rebuild = ""
    For Each Name In Array("FILLFACTOR", "MAXDOP")
        If SqsChanged(Obj, Name) And GlobalNamespacePropText(Obj, Name) <> "" Then Rebuild = SqsAppendLine(Rebuild, Name & " = " & Obj.Property(Name).AsString)
    Next
    For Each Name In Array("PAD_INDEX", "SORT_IN_TEMPDB", "ONLINE")
        If SqsChanged(Obj, Name) Then Rebuild = SqsAppendLine(Rebuild, Name & " = " & SqsOnOffOf(Obj, Name))
    Next
    If Rebuild <> "" Then
        Document.Write SqsHeader("---", "ALTER INDEX", Obj.Name, Options)
        Document.Write Target & " REBUILD WITH" & vbCrLf & "(" & vbCrLf & Rebuild & vbCrLf & ")" & Delim(Options)
    End If
End Sub

' The name in brackets followed by a full stop; "" for no name.
Function SqsBracketed(Name)
    SqsBracketed = ""
    If Name <> "" Then SqsBracketed = "[" & Replace(Name, "]", "]]") & "]."
End Function

' ON or OFF by the Boolean property; OFF when it has none.
Function SqsOnOffOf(Obj, PropName)
    SqsOnOffOf = "OFF"
    If GlobalNamespacePropBool(Obj, PropName, False) Then SqsOnOffOf = "ON"
End Function

' DROP INDEX of the index under the name it had.
Function SqsDropUnder(Index, Name, Table, Options, Context)
    SqsDropUnder = "DROP INDEX " & SqsIdent(Name, Options, Context) & " ON " & SqsName(Table, Options, Context) & Delim(Options)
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

' A Unicode string literal that ends where the text ends (SqlLiteral).
Function SqsLiteral(Text)
    SqsLiteral = "N" & SqlLiteral(Text)
End Function

' Three header lines when headers are generated.
Function SqsHeader(Dashes, Label, Name, Options)
    SqsHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        SqsHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function SqsChanged(Obj, PropName)
    Dim Props, Prop
    SqsChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            SqsChanged = True
            Exit Function
        End If
    Next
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
