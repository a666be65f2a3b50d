' Relation and View Relation, Alter Script: a foreign key whose name, rules,
' parent or table changed is dropped under its former name and created
' again; a change of its state alters it; then its comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Name, State, Former
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Name = Db2Ident(Obj.Name, Options, Context)
    If Db2AnyChanged(Obj, "Name|Delete Rule|Update Rule|Parent Table|Parent Key") Or Db2Moved(Obj) Then
        Set Former = Obj.OldOwner
        If Former Is Nothing Then Set Former = Table
        Document.Write Db2Header("DROP FOREIGN KEY", Former.Name & "." & OriginalObjectName(Obj), Options)
        Document.Write "ALTER TABLE " & Db2Name(Former, Options, Context) & " DROP FOREIGN KEY " & Db2Ident(OriginalObjectName(Obj), Options, Context) & Delim(Options)
        Document.Write Obj.CreateStatement
        Exit Sub
    End If
    If Db2AnyChanged(Obj, "Enabled|Enable Query Optimization") Then
        State = Db2ConstraintState(Obj)
        If State <> "" Then Document.Write "ALTER TABLE " & Db2Name(Table, Options, Context) & " ALTER FOREIGN KEY " & Name & State & Delim(Options)
    End If
    If Db2Changed(Obj, "Comment") Then Document.Write Db2CommentChange("ON CONSTRAINT", Db2Name(Table, Options, Context) & "." & Name, Obj, Options)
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

' The state of a foreign key or check: [ NOT] ENFORCED and ENABLE or
' DISABLE QUERY OPTIMIZATION, each when the constraint says.
Function Db2ConstraintState(Constraint)
    Db2ConstraintState = ""
    If Constraint.HasProperty("Enabled") Then
        If Not Constraint.Property("Enabled").AsBoolean Then Db2ConstraintState = " NOT"
        Db2ConstraintState = Db2ConstraintState & " ENFORCED"
    End If
    Db2ConstraintState = Db2ConstraintState & GlobalNamespaceStateWord(Constraint, "Enable Query Optimization", " ENABLE QUERY OPTIMIZATION", " DISABLE QUERY OPTIMIZATION")
End Function

' Whether the change moved the object to another owner.
Function Db2Moved(Obj)
    Dim Before, Now
    Db2Moved = False
    Set Before = Obj.OldOwner
    Set Now = Obj.Owner
    If Before Is Nothing Or Now Is Nothing Then Exit Function
    Db2Moved = Before.Id <> Now.Id
End Function
