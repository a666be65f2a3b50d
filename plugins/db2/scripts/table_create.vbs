' Table, Create Script: CREATE TABLE with its columns and out-of-line
' constraints, then its table properties; then its comments, and what is
' created with the table: keys and relations made by ALTER TABLE, indexes
' and its triggers.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Body, Item, Column, Key, Rel, Check, Table, OfType
    If Not Obj.HasProperty("Generation Order") Then Exit Sub
    If Not GlobalNamespaceOption(Options, "Create Tables") Then Exit Sub
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Table = Db2Name(Obj, Options, Context)
    Text = ObjectHeader(Obj, Options) & Db2OrganizationNote(Obj) & "CREATE TABLE " & Table
    Set OfType = Db2Ref(Obj, "Datatype")
    If OfType Is Nothing Then
        Body = ""
        For Each Item In Obj.Property("Generation Order").AsVector
            Set Column = Item.AsObject
            If Not Column Is Nothing Then Body = Db2AppendLine(Body, Column.Evaluate("Details Script"))
        Next
    Else
        Text = Text & Db2TypedTableHead(Obj, OfType, Options, Context)
        Body = Db2TypedTableElements(Obj, Options, Context)
    End If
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
            If Context.IsSelectedObject(Item) Then Document.Write Db2WithPrePost(Item, Options)
        Next
    End If
    If GlobalNamespaceOption(Options, "Generate FK") And GlobalNamespaceOption(Options, "Generate FK With Alter") Then
        For Each Rel In Obj.ChildrenSortedByName("Relation")
            If ProcessFKConstraintInModelSubset(Rel) And Context.IsSelectedObject(Rel) Then Document.Write Db2WithPrePost(Rel, Options)
        Next
    End If
    If GlobalNamespaceOption(Options, "Create Triggers") And Not GlobalNamespaceOption(Options, "Create Table Triggers At End") Then
        For Each Item In Obj.Children("Trigger")
            If Not GlobalNamespacePropBool(Item, "Generate At End", False) And Context.IsSelectedObject(Item) Then Document.Write Db2WithPrePost(Item, Options)
        Next
    End If
End Sub

' What follows the name of a typed table: OF and its type, then, each on a
' line of its own after a tab, its hierarchy's name and the supertable it
' is created under, which gives it the supertable's readers.
Function Db2TypedTableHead(Obj, OfType, Options, Context)
    Dim Under
    Db2TypedTableHead = " OF " & Db2Name(OfType, Options, Context)
    If GlobalNamespacePropText(Obj, "Hierarchy Name") <> "" Then Db2TypedTableHead = Db2TypedTableHead & vbCrLf & vbTab & "HIERARCHY " & Db2Ident(Obj.Property("Hierarchy Name").AsString, Options, Context)
    Set Under = Db2Ref(Obj, "Under Table")
    If Not Under Is Nothing Then Db2TypedTableHead = Db2TypedTableHead & vbCrLf & vbTab & "UNDER " & Db2Name(Under, Options, Context) & " INHERIT SELECT PRIVILEGES"
End Function

' The first elements of a typed table: its object identifier column, and the
' columns its type gives that have options of their own; the type gives the
' datatypes.
Function Db2TypedTableElements(Obj, Options, Context)
    Dim Body, Item, Column, Opts
    Body = ""
    If GlobalNamespacePropText(Obj, "OID Column Name") <> "" Then Body = Db2AppendLine(Body, "REF IS " & Db2Ident(Obj.Property("OID Column Name").AsString, Options, Context) & " USER GENERATED")
    For Each Item In Obj.Property("Generation Order").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                Opts = Column.Evaluate("Options Script")
                Do While Opts <> "" And InStr(vbCr & vbLf & vbTab & " ", Left(Opts, 1)) > 0
                    Opts = Mid(Opts, 2)
                Loop
                If Opts <> "" Then Body = Db2AppendLine(Body, Db2Ident(Column.Name, Options, Context) & " WITH OPTIONS " & Opts)
            End If
        End If
    Next
    Db2TypedTableElements = Body
End Function

' The table's properties, each on a line of its own.
Function Db2TableProperties(Obj, Options, Context)
    Dim Text, Item, Column, Keys, Parts, Part, Old, Spaces
    Text = ""
    If Obj.HasProperty("Data Capture") Then
        If Obj.Property("Data Capture").AsBoolean Then
            Text = Text & vbCrLf & "DATA CAPTURE CHANGES"
        Else
            Text = Text & vbCrLf & "DATA CAPTURE NONE"
        End If
    End If
    Old = InStr(GlobalNamespaceCurrentDatabaseName(Obj), "LUW 7") > 0 Or InStr(GlobalNamespaceCurrentDatabaseName(Obj), "UDB 8") > 0
    If GlobalNamespaceOption(Options, "Generate Table Storage") Then
        If Db2RefName(Obj, "TABLESPACE") <> "" Then
            Text = Text & vbCrLf & "IN " & Db2Ident(Db2RefName(Obj, "TABLESPACE"), Options, Context)
        ElseIf Db2Spaces(Obj, Options, Context) <> "" Then
            Text = Text & vbCrLf & "IN " & Db2Spaces(Obj, Options, Context) & GlobalNamespaceStateWord(Obj, "Cycle", " CYCLE", " NO CYCLE")
        End If
        If Db2RefName(Obj, "INDEX TABLESPACE") <> "" Then Text = Text & vbCrLf & "INDEX IN " & Db2Ident(Db2RefName(Obj, "INDEX TABLESPACE"), Options, Context)
        If Db2RefName(Obj, "LOB TABLESPACE") <> "" Then Text = Text & vbCrLf & "LONG IN " & Db2Ident(Db2RefName(Obj, "LOB TABLESPACE"), Options, Context)
    End If
    Select Case UCase(GlobalNamespacePropText(Obj, "Distribute By"))
        Case "HASH"
            Keys = Db2ColumnList(Obj, "Distribution Key Columns", Options, Context)
            If Keys <> "" Then
                If Old Then
                    Text = Text & vbCrLf & "PARTITIONING KEY (" & Keys & ") USING HASHING"
                Else
                    Text = Text & vbCrLf & "DISTRIBUTE BY HASH (" & Keys & ")"
                End If
            End If
        Case "REPLICATION"
            If Old Then
                Text = Text & vbCrLf & "REPLICATED"
            Else
                Text = Text & vbCrLf & "DISTRIBUTE BY REPLICATION"
            End If
    End Select
    If Not Old Then
        Keys = ""
        For Each Item In Obj.Children("Partitioning Key Column")
            Set Column = Db2Ref(Item, "Column")
            If Not Column Is Nothing Then
                If Keys <> "" Then Keys = Keys & ", "
                Keys = Keys & Db2Ident(Column.Name, Options, Context) & GlobalNamespaceStateWord(Item, "Nulls Last", " NULLS LAST", " NULLS FIRST")
            End If
        Next
        Parts = ""
        For Each Part In Obj.Children("Partition")
            If Parts <> "" Then Parts = Parts & "," & vbCrLf
            Parts = Parts & vbTab & Part.CreateStatement
        Next
        If Keys <> "" And Parts <> "" Then Text = Text & vbCrLf & "PARTITION BY RANGE (" & Keys & ")" & vbCrLf & "(" & vbCrLf & Parts & vbCrLf & ")"
    End If
    Text = Text & Db2Organization(Obj, Options, Context)
    If Obj.HasProperty("COMPRESS") Then Text = Text & vbCrLf & GlobalNamespaceStateWord(Obj, "COMPRESS", "COMPRESS YES", "COMPRESS NO")
    If GlobalNamespacePropBool(Obj, "Value Compression", False) Then Text = Text & vbCrLf & "VALUE COMPRESSION"
    If GlobalNamespacePropBool(Obj, "With Restrict On Drop", False) Then Text = Text & vbCrLf & "WITH RESTRICT ON DROP"
    If GlobalNamespacePropBool(Obj, "Not Logged Initially", False) Then Text = Text & vbCrLf & "NOT LOGGED INITIALLY"
    If GlobalNamespacePropText(Obj, "Encoding Scheme") <> "" Then Text = Text & vbCrLf & "CCSID " & Obj.Property("Encoding Scheme").AsString
    If GlobalNamespacePropText(Obj, "Security Policy") <> "" Then Text = Text & vbCrLf & "SECURITY POLICY " & Db2Ident(Obj.Property("Security Policy").AsString, Options, Context)
    Db2TableProperties = Text
End Function

' The ORGANIZE BY clause after its line end: the table's dimensions (a
' dimension of several columns in parentheses of its own), or its key
' sequence with each column's range, whether rows outside the ranges are
' allowed and the free space left on each page; "" for a table organised by
' neither or one with no dimension or key column yet.
Function Db2Organization(Obj, Options, Context)
    Dim Item, Column, Keys, Spec
    Db2Organization = ""
    If Not Obj.HasProperty("ORGANIZATION") Then Exit Function
    Keys = ""
    Select Case Obj.Property("ORGANIZATION").AsInteger
        Case 5
            For Each Item In Obj.Children("Dimension")
                Spec = Db2ColumnList(Item, "Columns", Options, Context)
                If Spec <> "" Then
                    If InStr(Spec, ",") > 0 Then Spec = "(" & Spec & ")"
                    If Keys <> "" Then Keys = Keys & ", "
                    Keys = Keys & Spec
                End If
            Next
            If Keys <> "" Then Db2Organization = vbCrLf & "ORGANIZE BY DIMENSIONS (" & Keys & ")"
        Case 6
            For Each Item In Obj.Children("Key Sequence")
                Set Column = Db2Ref(Item, "Column")
                If Not Column Is Nothing Then
                    Spec = Db2Ident(Column.Name, Options, Context)
                    If GlobalNamespacePropText(Item, "Starting From") <> "" Then Spec = Spec & " STARTING FROM " & Item.Property("Starting From").AsString
                    If GlobalNamespacePropText(Item, "Ending At") <> "" Then Spec = Spec & " ENDING AT " & Item.Property("Ending At").AsString
                    If Keys <> "" Then Keys = Keys & ", "
                    Keys = Keys & Spec
                End If
            Next
            If Keys = "" Or Db2KeysWithoutEnd(Obj) <> "" Then Exit Function
            Db2Organization = vbCrLf & "ORGANIZE BY KEY SEQUENCE (" & Keys & ")"
            If Obj.HasProperty("Allow Overflow") Then Db2Organization = Db2Organization & vbCrLf & GlobalNamespaceStateWord(Obj, "Allow Overflow", "ALLOW OVERFLOW", "DISALLOW OVERFLOW")
            If GlobalNamespacePropText(Obj, "PCTFREE") <> "" Then Db2Organization = Db2Organization & vbCrLf & "PCTFREE " & Obj.Property("PCTFREE").AsString
    End Select
End Function

' The columns of the table's key sequences that have no end of their range,
' "" when each has one. DB2 ranges a key sequence column only between a
' start (1 when left out) and an end it must be given.
Function Db2KeysWithoutEnd(Obj)
    Dim Item, Column
    Db2KeysWithoutEnd = ""
    For Each Item In Obj.Children("Key Sequence")
        Set Column = Db2Ref(Item, "Column")
        If Not Column Is Nothing And GlobalNamespacePropText(Item, "Ending At") = "" Then
            If Db2KeysWithoutEnd <> "" Then Db2KeysWithoutEnd = Db2KeysWithoutEnd & ", "
            Db2KeysWithoutEnd = Db2KeysWithoutEnd & Column.Name
        End If
    Next
End Function

' Why a table organised by key sequence is created without its ORGANIZE BY
' clause, as a comment before its statement: a range without its end is no
' clause DB2 takes. "" when nothing is left out.
Function Db2OrganizationNote(Obj)
    Dim Missing
    Db2OrganizationNote = ""
    If Not Obj.HasProperty("ORGANIZATION") Then Exit Function
    If Obj.Property("ORGANIZATION").AsInteger <> 6 Then Exit Function
    Missing = Db2KeysWithoutEnd(Obj)
    If Missing = "" Then Exit Function
    Db2OrganizationNote = "-- " & CommentText("Table " & Obj.Name & " is created without ORGANIZE BY KEY SEQUENCE: its key sequence of " & Missing & " has no Ending At value, and DB2 ranges a key column only up to an end given. Give each key sequence its Ending At value.") & vbCrLf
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

' The generated columns of a vector of column references, quoted and joined
' by ", ".
Function Db2ColumnList(Obj, PropName, Options, Context)
    Dim Item, Column
    Db2ColumnList = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    For Each Item In Obj.Property(PropName).AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                If Db2ColumnList <> "" Then Db2ColumnList = Db2ColumnList & ", "
                Db2ColumnList = Db2ColumnList & Db2Ident(Column.Name, Options, Context)
            End If
        End If
    Next
End Function

' The table spaces a partitioned table's partitions are spread over, in
' their order, joined by ", ".
Function Db2Spaces(Obj, Options, Context)
    Dim Item, Space
    Db2Spaces = ""
    If Not Obj.HasProperty("In Table Spaces") Then Exit Function
    For Each Item In Obj.Property("In Table Spaces").AsVector
        Set Space = Item.AsObject
        If Not Space Is Nothing Then
            If Db2Spaces <> "" Then Db2Spaces = Db2Spaces & ", "
            Db2Spaces = Db2Spaces & Db2Ident(Space.Name, Options, Context)
        End If
    Next
End Function

' The name of the object a reference property names, or the property's text
' when it names none; "" when the object has no such property.
Function Db2RefName(Obj, PropName)
    Dim Target
    Db2RefName = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    Set Target = Obj.Property(PropName).AsObject
    If Target Is Nothing Then
        Db2RefName = Obj.Property(PropName).AsString
    Else
        Db2RefName = Target.Name
    End If
End Function
