' Table, Create Script: CREATE TABLE with its columns, out-of-line keys,
' relations and checks; then the keys and relations made by ALTER TABLE and the
' indexes, each in name order.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Body, Item, Column, Key, Rel, Index, Check
    If Not GlobalNamespaceOption(Options, "Create Tables") Then Exit Sub
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If Not Obj.HasProperty("Generation Order") Then Exit Sub
    Body = ""
    For Each Item In Obj.Property("Generation Order").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then Body = AccAppendLine(Body, Column.Evaluate("Details Script"))
    Next
    If GlobalNamespaceOption(Options, "Generate PK") And Not GlobalNamespaceOption(Options, "Generate PK With Alter") Then
        Set Key = AccRef(Obj, "Primary Key")
        If Not Key Is Nothing Then
            If Context.IsSelectedObject(Key) Then Body = AccAppendLine(Body, Key.Evaluate("Details Script"))
        End If
    End If
    If GlobalNamespaceOption(Options, "Generate UK") And Not GlobalNamespaceOption(Options, "Generate UK With Alter") Then
        For Each Key In Obj.ChildrenSortedByName("Key Constraint")
            If Key.Property("Type").AsInteger <> 1 And Context.IsSelectedObject(Key) Then Body = AccAppendLine(Body, Key.Evaluate("Details Script"))
        Next
    End If
    If GlobalNamespaceOption(Options, "Generate FK") And Not GlobalNamespaceOption(Options, "Generate FK With Alter") Then
        For Each Rel In Obj.ChildrenSortedByName("Relation")
            If ProcessFKConstraintInModelSubset(Rel) And Context.IsSelectedObject(Rel) Then Body = AccAppendLine(Body, Rel.Evaluate("Details Script"))
        Next
    End If
    For Each Check In Obj.Children("Check Constraint")
        Body = AccAppendLine(Body, AccCheckClause(Check, Options, Context))
    Next
    Text = ObjectHeader(Obj, Options) & "CREATE TABLE " & AccName(Obj, Options, Context)
    If Body <> "" Then Text = Text & vbCrLf & "(" & vbCrLf & Body & vbCrLf & ")"
    Document.Write Text & Delim(Options)
    If GlobalNamespaceOption(Options, "Generate PK") And GlobalNamespaceOption(Options, "Generate PK With Alter") Then
        Set Key = AccRef(Obj, "Primary Key")
        If Not Key Is Nothing Then
            If Context.IsSelectedObject(Key) Then Document.Write AccWithPrePost(Key, Options)
        End If
    End If
    If GlobalNamespaceOption(Options, "Generate UK") And GlobalNamespaceOption(Options, "Generate UK With Alter") Then
        For Each Key In Obj.ChildrenSortedByName("Key Constraint")
            If Key.Property("Type").AsInteger <> 1 And Context.IsSelectedObject(Key) Then Document.Write AccWithPrePost(Key, Options)
        Next
    End If
    If GlobalNamespaceOption(Options, "Create Indexes") Then
        For Each Index In Obj.ChildrenSortedByName("Index")
            If Context.IsSelectedObject(Index) Then Document.Write AccWithPrePost(Index, Options)
        Next
    End If
    If GlobalNamespaceOption(Options, "Generate FK") And GlobalNamespaceOption(Options, "Generate FK With Alter") Then
        For Each Rel In Obj.ChildrenSortedByName("Relation")
            If ProcessFKConstraintInModelSubset(Rel) And Context.IsSelectedObject(Rel) Then Document.Write AccWithPrePost(Rel, Options)
        Next
    End If
End Sub

' The name between the family's quotes (brackets when the options say so,
' else back quotes), the closing quote inside doubled, when the options ask
' for quoted names or the name needs them.
Function AccIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or InStr(Name, "]") > 0 Then
        If GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
            AccIdent = "[" & Replace(Name, "]", "]]") & "]"
        Else
            AccIdent = "`" & Replace(Name, "`", "``") & "`"
        End If
    Else
        AccIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function AccName(Obj, Options, Context)
    Dim Schema
    AccName = AccIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then AccName = AccIdent(Schema, Options, Context) & "." & AccName
End Function

' [CONSTRAINT <name> ]CHECK (<condition>) of a table check constraint; ""
' for one that is not generated, a not-null check or an empty condition.
Function AccCheckClause(Check, Options, Context)
    Dim Condition
    AccCheckClause = ""
    If GlobalNamespacePropText(Check, "Type") = "NotNull" Then Exit Function
    If Not GlobalNamespacePropBool(Check, "Generate", True) Then Exit Function
    Condition = Check.Evaluate("Search Condition")
    If Condition = "" Then Exit Function
    If GenerateName(Check) Then AccCheckClause = "CONSTRAINT " & AccIdent(Check.Name, Options, Context) & " "
    AccCheckClause = AccCheckClause & "CHECK (" & Condition & ")"
End Function

' The object a reference property names; Nothing when it names none.
Function AccRef(Obj, PropName)
    Set AccRef = Nothing
    If Obj.HasProperty(PropName) Then Set AccRef = Obj.Property(PropName).AsObject
End Function

' The body so far and one more of its lines after a tab, joined by "," and
' a line end; an empty line adds nothing.
Function AccAppendLine(Body, Line)
    AccAppendLine = Body
    If Line = "" Then Exit Function
    If Body <> "" Then AccAppendLine = Body & "," & vbCrLf
    AccAppendLine = AccAppendLine & vbTab & Line
End Function

' The object's create script between its pre and post scripts when those are
' generated.
Function AccWithPrePost(Obj, Options)
    AccWithPrePost = ""
    If GlobalNamespaceOption(Options, "Generate Pre Scripts") Then AccWithPrePost = GlobalNamespacePropText(Obj, "Pre Script")
    AccWithPrePost = AccWithPrePost & Obj.CreateStatement
    If GlobalNamespaceOption(Options, "Generate Post Scripts") Then AccWithPrePost = AccWithPrePost & GlobalNamespacePropText(Obj, "Post Script")
End Function
