' Index, Alter Script: an index whose make changed is dropped under its
' former name and created again; a renamed one is renamed; then its comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name
    Name = Db2IndexName(Obj, Obj.Name, Options, Context)
    If Db2AnyChanged(Obj, "Schema|Unique|Partitioned|CLUSTERED|PCTFREE|LEVEL2 PCTFREE|MINPCTUSED|Disallow Reverse Scan|Page Split|Collect Statistics|Extension Name|Extension Expression|Included Columns|TABLESPACE|COMPRESS") Then
        Document.Write Db2Header("DROP INDEX", OriginalObjectName(Obj), Options)
        Document.Write "DROP INDEX " & Db2IndexName(Obj, OriginalObjectName(Obj), Options, Context) & Delim(Options)
        Document.Write Obj.CreateStatement
        Exit Sub
    End If
    If Db2Changed(Obj, "Name") Then Document.Write "RENAME INDEX " & Db2IndexName(Obj, OriginalObjectName(Obj), Options, Context) & " TO " & Db2Ident(Obj.Name, Options, Context) & Delim(Options)
    If Db2Changed(Obj, "Comment") And GlobalNamespaceOption(Options, "Generate Comments") Then Document.Write Db2CommentChange("ON INDEX", Name, Obj, Options)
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

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function Db2Literal(Text)
    Db2Literal = SqlLiteral(Text)
End Function

' COMMENT ON <kind> <Target> IS '<comment>' and the terminator (Kind is "ON"
' and the kind), when the object has a comment.
Function Db2Comment(Kind, Target, Obj, Options)
    Dim Comment
    Db2Comment = ""
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    Db2Comment = "COMMENT " & Kind & " " & Target & " IS " & Db2Literal(Comment) & Delim(Options)
End Function

' The comment statement of a changed comment: the comment, or an empty one
' when it was taken away.
Function Db2CommentChange(Kind, Target, Obj, Options)
    If GlobalNamespacePropText(Obj, "Comment") = "" Then
        Db2CommentChange = "COMMENT " & Kind & " " & Target & " IS ''" & Delim(Options)
    Else
        Db2CommentChange = Db2Comment(Kind, Target, Obj, Options)
    End If
End Function

' Three header lines when headers are generated.
Function Db2Header(Label, Name, Options)
    Db2Header = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        Db2Header = "--" & vbCrLf & "-- " & Label & ": " & CommentText(Name) & vbCrLf & "--" & vbCrLf
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function Db2Changed(Obj, PropName)
    Dim Props, Prop
    Db2Changed = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            Db2Changed = True
            Exit Function
        End If
    Next
End Function

' Whether any of the properties (their names between "|") is modified.
Function Db2AnyChanged(Obj, PropNames)
    Dim PropName
    Db2AnyChanged = False
    For Each PropName In Split(PropNames, "|")
        If PropName <> "" Then
            If Db2Changed(Obj, PropName) Then
                Db2AnyChanged = True
                Exit Function
            End If
        End If
    Next
End Function

' An index's name as statements name it: in its table's schema.
Function Db2IndexName(Index, IndexName, Options, Context)
    Dim Table, Schema
    Db2IndexName = Db2Ident(IndexName, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Set Table = Index.Owner
    If Table Is Nothing Then Exit Function
    Schema = GlobalNamespacePropText(Index, "Schema")
    If Schema = "" Then Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then Db2IndexName = Db2Ident(Schema, Options, Context) & "." & Db2IndexName
End Function
