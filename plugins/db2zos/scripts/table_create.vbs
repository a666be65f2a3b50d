' Table, Create Script: CREATE TABLE with its columns and out-of-line
' constraints, then its table options; then its label and comments, and what
' is created with the table: keys and relations made by ALTER TABLE, indexes
' and its triggers.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Body, Item, Column, Key, Rel, Check, Table
    If Not Obj.HasProperty("Generation Order") Then Exit Sub
    If Not GlobalNamespaceOption(Options, "Create Tables") Then Exit Sub
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Table = Db2Name(Obj, Options, Context)
    Text = ObjectHeader(Obj, Options) & "CREATE TABLE " & Table
    Body = ""
    For Each Item In Obj.Property("Generation Order").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then Body = Db2AppendLine(Body, Column.Evaluate("Details Script"))
    Next
    If GlobalNamespaceOption(Options, "Generate PK") And Not GlobalNamespaceOption(Options, "Generate PK With Alter") Then
        Set Key = Db2Ref(Obj, "Primary Key")
        If Not Key Is Nothing Then
            If Context.IsSelectedObject(Key) Then Body = Db2AppendLine(Body, Key.Evaluate("Details Script"))
        End If
    End If
    If GlobalNamespaceOption(Options, "Generate UK") And Not GlobalNamespaceOption(Options, "Generate UK With Alter") Then
        For Each Key In Obj.ChildrenSortedByName("Key Constraint")
            If Key.Property("Type").AsInteger <> 1 And Context.IsSelectedObject(Key) Then Body = Db2AppendLine(Body, Key.Evaluate("Details Script"))
        Next
    End If
    If GlobalNamespaceOption(Options, "Generate FK") And Not GlobalNamespaceOption(Options, "Generate FK With Alter") Then
        For Each Rel In Obj.ChildrenSortedByName("Relation")
            If ProcessFKConstraintInModelSubset(Rel) And Context.IsSelectedObject(Rel) Then Body = Db2AppendLine(Body, Rel.Evaluate("Details Script"))
        Next
    End If
    For Each Check In Obj.Children("Check Constraint")
        Body = Db2AppendLine(Body, Db2CheckClause(Check, Options, Context))
    Next
    If Body <> "" Then Text = Text & vbCrLf & "(" & vbCrLf & Body & vbCrLf & ")"
    Text = Text & Db2TableProperties(Obj, Options, Context)
    Document.Write Text & Delim(Options)
    If GlobalNamespacePropText(Obj, "Label") <> "" Then Document.Write "LABEL ON TABLE " & Table & " IS " & Db2Literal(Obj.Property("Label").AsString) & Delim(Options)
    If GlobalNamespaceOption(Options, "Generate Comments") Then
        Document.Write Db2Comment("ON TABLE", Table, Obj, Options)
        For Each Item In Obj.Property("Generation Order").AsVector
            Set Column = Item.AsObject
            If Not Column Is Nothing Then
                If GlobalNamespacePropBool(Column, "Generate", True) Then Document.Write Db2Comment("ON COLUMN", Table & "." & Db2Ident(Column.Name, Options, Context), Column, Options)
            End If
        Next
    End If
    For Each Key In Obj.ChildrenSortedByName("Key Constraint")
        If Context.IsSelectedObject(Key) And GenerateName(Key) Then
            If (Key.Property("Type").AsInteger = 1 And GlobalNamespaceOption(Options, "Generate PK") And Not GlobalNamespaceOption(Options, "Generate PK With Alter")) Or _
               (Key.Property("Type").AsInteger <> 1 And GlobalNamespaceOption(Options, "Generate UK") And Not GlobalNamespaceOption(Options, "Generate UK With Alter")) Then
                Document.Write Db2Comment("ON CONSTRAINT", Table & "." & Db2Ident(Key.Name, Options, Context), Key, Options)
            End If
        End If
    Next
    If GlobalNamespaceOption(Options, "Generate PK") And GlobalNamespaceOption(Options, "Generate PK With Alter") Then
        Set Key = Db2Ref(Obj, "Primary Key")
        If Not Key Is Nothing Then
            If Context.IsSelectedObject(Key) Then Document.Write Db2WithPrePost(Key, Options)
        End If
    End If
    If GlobalNamespaceOption(Options, "Generate UK") And GlobalNamespaceOption(Options, "Generate UK With Alter") Then
        For Each Key In Obj.ChildrenSortedByName("Key Constraint")
            If Key.Property("Type").AsInteger <> 1 And Context.IsSelectedObject(Key) Then Document.Write Db2WithPrePost(Key, Options)
        Next
    End If
    If GlobalNamespaceOption(Options, "Create Indexes") Then
        For Each Item In Obj.ChildrenSortedByName("Index")
            If Context.IsSelectedObject(Item) Then Document.Write Item.CreateStatement
        Next
    End If
    If GlobalNamespaceOption(Options, "Generate FK") And GlobalNamespaceOption(Options, "Generate FK With Alter") Then
        For Each Rel In Obj.ChildrenSortedByName("Relation")
            If ProcessFKConstraintInModelSubset(Rel) And Context.IsSelectedObject(Rel) Then Document.Write Rel.CreateStatement
        Next
    End If
    If GlobalNamespaceOption(Options, "Create Triggers") And Not GlobalNamespaceOption(Options, "Create Table Triggers At End") Then
        For Each Item In Obj.Children("Trigger")
            If Not GlobalNamespacePropBool(Item, "Generate At End", False) And Context.IsSelectedObject(Item) Then Document.Write Db2WithPrePost(Item, Options)
        Next
    End If
End Sub


' The table's options, each on a line of its own after a tab: where it is
' stored, how it is partitioned, and its settings.
Function Db2TableProperties(Obj, Options, Context)
    Dim Text, Space, Database, Keys, Item, Column, Parts, Part
    Text = ""
    Set Space = Db2Ref(Obj, "TABLESPACE")
    Database = GlobalNamespacePropText(Obj, "Database")
    If Not Space Is Nothing Then
        If GlobalNamespacePropText(Space, "Database") <> "" Then Database = Space.Property("Database").AsString
        If GlobalNamespacePropBool(Space, "Generate", True) Then
            Text = Text & Db2Line("IN " & Db2Ident(Database, Options, Context) & "." & Db2Ident(Space.Name, Options, Context))
        ElseIf Database <> "" Then
            Text = Text & Db2Line("IN DATABASE " & Db2Ident(Database, Options, Context))
        End If
        Keys = ""
        For Each Item In Obj.Children("Partitioning Key Column")
            Set Column = Db2Ref(Item, "Column")
            If Not Column Is Nothing Then
                If Keys <> "" Then Keys = Keys & ", "
                Keys = Keys & Db2Ident(Column.Name, Options, Context) & GlobalNamespaceStateWord(Item, "Nulls Last", " NULLS LAST", "") & GlobalNamespaceStateWord(Item, "Descending", " DESC", " ASC")
            End If
        Next
        Parts = ""
        For Each Part In Space.Children("Partition")
            If Parts <> "" Then Parts = Parts & "," & vbCrLf
            Parts = Parts & vbTab & vbTab & Part.CreateStatement
        Next
        If GlobalNamespacePropText(Space, "Num Partitions") <> "" And Keys <> "" And Parts <> "" Then
            Text = Text & Db2Line("PARTITION BY RANGE (" & Keys & ")" & vbCrLf & vbTab & "(" & vbCrLf & Parts & vbCrLf & vbTab & ")")
        ElseIf GlobalNamespacePropText(Space, "Max Partitions") <> "" And GlobalNamespacePropText(Space, "Data Set Size") <> "" Then
            Text = Text & Db2Line("PARTITION BY SIZE EVERY " & Space.Property("Data Set Size").AsString & "G")
        End If
    ElseIf Database <> "" Then
        Text = Text & Db2Line("IN DATABASE " & Db2Ident(Database, Options, Context))
    End If
    Text = Text & Db2Line(Db2Prop(Obj, "Edit Proc", "EDITPROC "))
    Text = Text & Db2Line(Db2Prop(Obj, "Valid Proc", "VALIDPROC "))
    Text = Text & Db2Line(Db2Prop(Obj, "Audit", "AUDIT "))
    Text = Text & Db2Line(Db2Prop(Obj, "OBID", "OBID "))
    Text = Text & Db2Word(Obj, "Data Capture", "DATA CAPTURE CHANGES", "DATA CAPTURE NONE")
    If GlobalNamespacePropBool(Obj, "With Restrict On Drop", False) Then Text = Text & Db2Line("WITH RESTRICT ON DROP")
    Text = Text & Db2Line(Db2Prop(Obj, "Encoding Scheme", "CCSID "))
    Text = Text & Db2Word(Obj, "Volatile", "VOLATILE", "NOT VOLATILE")
    Text = Text & Db2Word(Obj, "Append", "APPEND YES", "APPEND NO")
    Db2TableProperties = Text
End Function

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

' The object a reference property names; Nothing when it names none.
Function Db2Ref(Obj, PropName)
    Set Db2Ref = Nothing
    If Obj.HasProperty(PropName) Then Set Db2Ref = Obj.Property(PropName).AsObject
End Function

' The body so far and one more of its lines after a tab, the lines joined by
' "," and a line end; an empty line adds nothing.
Function Db2AppendLine(Body, Line)
    Db2AppendLine = Body
    If Line = "" Then Exit Function
    If Body <> "" Then Db2AppendLine = Body & "," & vbCrLf
    Db2AppendLine = Db2AppendLine & vbTab & Line
End Function

' The object's create script, after its pre script and before its post script
' when those are generated.
Function Db2WithPrePost(Obj, Options)
    Db2WithPrePost = ""
    If GlobalNamespaceOption(Options, "Generate Pre Scripts") Then Db2WithPrePost = GlobalNamespacePropText(Obj, "Pre Script")
    Db2WithPrePost = Db2WithPrePost & Obj.CreateStatement
    If GlobalNamespaceOption(Options, "Generate Post Scripts") Then Db2WithPrePost = Db2WithPrePost & GlobalNamespacePropText(Obj, "Post Script")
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

' [CONSTRAINT <name> ]CHECK (<condition>)<state> of a check constraint; ""
' for one that is not generated or a not-null check.
Function Db2CheckClause(Check, Options, Context)
    Db2CheckClause = ""
    If Not GlobalNamespacePropBool(Check, "Generate", True) Then Exit Function
    If GlobalNamespacePropText(Check, "Type") = "NotNull" Then Exit Function
    If GenerateName(Check) Then Db2CheckClause = "CONSTRAINT " & Db2Ident(Check.Name, Options, Context) & " "
    Db2CheckClause = Db2CheckClause & "CHECK (" & Check.Evaluate("Search Condition") & ")" & Db2ConstraintState(Check)
End Function

' A line end, a tab and the clause; "" for an empty clause.
Function Db2Line(Clause)
    Db2Line = ""
    If Clause <> "" Then Db2Line = vbCrLf & vbTab & Clause
End Function

' The words and the property's text after them; "" when it has none.
Function Db2Prop(Obj, PropName, Words)
    Db2Prop = ""
    If GlobalNamespacePropText(Obj, PropName) <> "" Then Db2Prop = Words & Obj.Property(PropName).AsString
End Function

' TrueWord or FalseWord by the object's Boolean property, on a line of its
' own; "" when it has none.
Function Db2Word(Obj, PropName, TrueWord, FalseWord)
    Db2Word = Db2Line(GlobalNamespaceStateWord(Obj, PropName, TrueWord, FalseWord))
End Function
