' Index, Alter Script: an index whose schema or uniqueness changed is dropped
' and created again; otherwise a rename, a new tablespace or fill factor and
' the comment, each a statement of its own.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Key, Head
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Set Key = PgRef(Obj, "Key")
    If Obj.HasOriginalProperty("Key") And PgChanged(Obj, "Key") Then Set Key = Obj.OriginalProperty("Key").AsObject
    If PgIndexSwitchedOff(Obj, Key, Options) Then Exit Sub
    If PgChanged(Obj, "Schema") Or PgChanged(Obj, "Unique") Then
        Document.Write PgHeader("--", "DROP INDEX", OriginalObjectName(Obj), Options)
        Document.Write "DROP INDEX IF EXISTS " & PgOriginalIndexName(Obj, Options, Context) & " CASCADE" & Delim(Options)
        Document.Write Obj.CreateStatement
        Exit Sub
    End If
    If PgChanged(Obj, "Name") Then
        Document.Write "ALTER INDEX " & PgOriginalIndexName(Obj, Options, Context) & " RENAME TO " & PgIdent(Obj.Name, Options, Context) & Delim(Options)
    End If
    Head = "-- ALTER INDEX: " & CommentText(Obj.Name) & vbCrLf & "--" & vbCrLf & "ALTER INDEX " & PgIndexName(Obj, Table, Options, Context) & " "
    If PgChanged(Obj, "TABLESPACE") And GlobalNamespacePropText(Obj, "TABLESPACE") <> "" Then
        Document.Write Head & "SET TABLESPACE " & PgIdent(Obj.Property("TABLESPACE").AsString, Options, Context) & Delim(Options)
    End If
    If PgChanged(Obj, "Fill Factor") Then
        If GlobalNamespacePropText(Obj, "Fill Factor") <> "" Then
            Document.Write Head & "SET (Fillfactor=" & Obj.Property("Fill Factor").AsString & ")" & Delim(Options)
        Else
            Document.Write Head & "RESET (Fillfactor)" & Delim(Options)
        End If
    End If
    If PgChanged(Obj, "Comment") Then Document.Write PgCommentChange("INDEX", PgIndexName(Obj, Table, Options, Context), Obj, Options)
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function PgIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        PgIdent = """" & Replace(Name, """", """""") & """"
    Else
        PgIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function PgName(Obj, Options, Context)
    Dim Schema
    PgName = PgIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then PgName = PgIdent(Schema, Options, Context) & "." & PgName
End Function

' Three header lines when headers are generated.
Function PgHeader(Dashes, Label, Name, Options)
    PgHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        PgHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' COMMENT ON <Kind> <Target> IS '<comment>' and the terminator, when comments
' are generated and the object has one.
Function PgComment(Kind, Target, Obj, Options)
    Dim Comment
    PgComment = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    PgComment = "COMMENT ON " & Kind & " " & Target & " IS " & PgLiteral(Comment) & Delim(Options)
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function PgLiteral(Text)
    PgLiteral = SqlLiteral(Text)
End Function

' The comment statement of a changed comment: the comment, or IS NULL when
' it was taken away.
Function PgCommentChange(Kind, Target, Obj, Options)
    PgCommentChange = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    If GlobalNamespacePropText(Obj, "Comment") = "" Then
        PgCommentChange = "COMMENT ON " & Kind & " " & Target & " IS NULL" & Delim(Options)
    Else
        PgCommentChange = PgComment(Kind, Target, Obj, Options)
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function PgChanged(Obj, PropName)
    Dim Props, Prop
    PgChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    If Props Is Nothing Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            PgChanged = True
            Exit Function
        End If
    Next
End Function

' The object a reference property names; Nothing when it names none.
Function PgRef(Obj, PropName)
    Set PgRef = Nothing
    If Obj.HasProperty(PropName) Then Set PgRef = Obj.Property(PropName).AsObject
End Function

' Whether the index is one a key makes whose kind of index is switched off.
Function PgIndexSwitchedOff(Index, Key, Options)
    PgIndexSwitchedOff = False
    If Key Is Nothing Then Exit Function
    If Key.TypeName = "Relation" Then
        PgIndexSwitchedOff = Not GlobalNamespaceOption(Options, "Generate FK Index")
    ElseIf Key.Property("Type").AsInteger = 1 Then
        PgIndexSwitchedOff = Not GlobalNamespaceOption(Options, "Generate PK Index")
    Else
        PgIndexSwitchedOff = Not GlobalNamespaceOption(Options, "Generate UK Index")
    End If
End Function

' An index's name as statements other than CREATE INDEX name it: in its
' table's schema.
Function PgIndexName(Index, Table, Options, Context)
    Dim Schema
    PgIndexName = PgIdent(Index.Name, Options, Context)
    If Table Is Nothing Then Exit Function
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then PgIndexName = PgIdent(Schema, Options, Context) & "." & PgIndexName
End Function

' An index's name before the change, in its table's schema.
Function PgOriginalIndexName(Index, Options, Context)
    Dim Table, Schema
    PgOriginalIndexName = PgIdent(OriginalObjectName(Index), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Set Table = Index.OldOwner
    If Table Is Nothing Then Set Table = Index.Owner
    If Table Is Nothing Then Exit Function
    Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then PgOriginalIndexName = PgIdent(Schema, Options, Context) & "." & PgOriginalIndexName
End Function
