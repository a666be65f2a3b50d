' Table, Alter Script: RENAME TABLE for a new name, after dropping the
' table's foreign keys under the names of before (DB2 renames no table in a
' referential constraint; the run adds them again after the rename, and
' drops and adds those of the tables that refer to this one); a changed
' comment; the changed table settings in one ALTER TABLE.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Parts
    Table = Db2Name(Obj, Options, Context)
    If Db2Changed(Obj, "Name") Then
        Document.Write Db2DropOwnForeignKeys(Obj, Options, Context)
        Document.Write Db2Header("RENAME TABLE", Obj.Name, Options)
        Document.Write "RENAME TABLE " & Db2OriginalName(Obj, Options, Context) & " TO " & Db2Ident(Obj.Name, Options, Context) & Delim(Options)
    End If
    If Db2Changed(Obj, "Comment") And GlobalNamespaceOption(Options, "Generate Comments") Then Document.Write Db2CommentChange("ON TABLE", Table, Obj, Options)
    Parts = ""
    If Db2Changed(Obj, "PCTFREE") And GlobalNamespacePropText(Obj, "PCTFREE") <> "" Then Parts = Parts & " PCTFREE " & Obj.Property("PCTFREE").AsString
    If Db2Changed(Obj, "COMPRESS") Then Parts = Parts & GlobalNamespaceStateWord(Obj, "COMPRESS", " COMPRESS YES", " COMPRESS NO")
    If Db2Changed(Obj, "Not Logged Initially") And GlobalNamespacePropBool(Obj, "Not Logged Initially", False) Then Parts = Parts & " ACTIVATE NOT LOGGED INITIALLY"
    If Db2Changed(Obj, "Security Policy") Then
        If GlobalNamespacePropText(Obj, "Security Policy") <> "" Then
            Parts = Parts & " ADD SECURITY POLICY " & Db2Ident(Obj.Property("Security Policy").AsString, Options, Context)
        Else
            Parts = Parts & " DROP SECURITY POLICY"
        End If
    End If
    If Parts <> "" Then Document.Write "ALTER TABLE " & Table & Parts & Delim(Options)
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

' The object's name, after its schema when it has one and schema names are
' generated.
Function Db2Name(Obj, Options, Context)
    Dim Schema
    Db2Name = Db2Ident(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then Db2Name = Db2Ident(Schema, Options, Context) & "." & Db2Name
End Function

' The object's name before the change, after its schema of then when schema
' names are generated.
Function Db2OriginalName(Obj, Options, Context)
    Dim Schema
    Db2OriginalName = Db2Ident(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then Db2OriginalName = Db2Ident(Schema, Options, Context) & "." & Db2OriginalName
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

' ALTER TABLE <name before> DROP FOREIGN KEY <name before> for each
' generated relation of the table that it had before the change and still
' has.
Function Db2DropOwnForeignKeys(Obj, Options, Context)
    Dim Originals, Earlier, Current, Still
    Db2DropOwnForeignKeys = ""
    Set Originals = Obj.OriginalChildren("Relation")
    If Originals Is Nothing Then Exit Function
    For Each Earlier In Originals
        Still = False
        For Each Current In Obj.Children("Relation")
            If Current.Id = Earlier.Id Then Still = GlobalNamespacePropBool(Current, "Generate", True)
        Next
        If Still Then Db2DropOwnForeignKeys = Db2DropOwnForeignKeys & "ALTER TABLE " & Db2OriginalName(Obj, Options, Context) & " DROP FOREIGN KEY " & Db2Ident(OriginalObjectName(Earlier), Options, Context) & Delim(Options)
    Next
End Function
