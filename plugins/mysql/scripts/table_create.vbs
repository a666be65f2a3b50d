' Table, Create Script: CREATE TABLE IF NOT EXISTS with its columns and its
' out-of-line constraints, its table options and partitioning; then what
' is created with the table: keys and relations made by ALTER TABLE,
' indexes, and its triggers.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Body, Item, Column, Key, Rel, Check, Name, Notes
    If Not GlobalNamespaceOption(Options, "Create Tables") Then Exit Sub
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    If Not Obj.HasProperty("Generation Order") Then Exit Sub
    Name = MyName(Obj, Options, Context)
    Text = ObjectHeader(Obj, Options) & "CREATE"
    If GlobalNamespacePropText(Obj, "Temporary") = "Session" Then Text = Text & " TEMPORARY"
    Text = Text & " TABLE IF NOT EXISTS " & Name
    Body = ""
    For Each Item In Obj.Property("Generation Order").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then Body = MyAppendLine(Body, Column.Evaluate("Details Script"))
    Next
    If GlobalNamespaceOption(Options, "Generate PK") And Not GlobalNamespaceOption(Options, "Generate PK With Alter") Then
        Set Key = MyRef(Obj, "Primary Key")
        If Not Key Is Nothing Then
            If Context.IsSelectedObject(Key) Then Body = MyAppendLine(Body, Key.Evaluate("Details Script"))
        End If
    End If
    If GlobalNamespaceOption(Options, "Generate UK") And Not GlobalNamespaceOption(Options, "Generate UK With Alter") Then
        For Each Key In Obj.ChildrenSortedByName("Key Constraint")
            If Key.Property("Type").AsInteger <> 1 And Context.IsSelectedObject(Key) Then Body = MyAppendLine(Body, Key.Evaluate("Details Script"))
        Next
    End If
    If GlobalNamespaceOption(Options, "Generate FK") And Not GlobalNamespaceOption(Options, "Generate FK With Alter") Then
        For Each Rel In Obj.ChildrenSortedByName("Relation")
            If ProcessFKConstraintInModelSubset(Rel) And Context.IsSelectedObject(Rel) Then Body = MyAppendLine(Body, Rel.Evaluate("Details Script"))
        Next
    End If
    ' The checks of the table, then those of its columns: each a constraint
    ' of the table under its own name, but for the one a column's line holds.
    ' A column's further check without a name of its own is one under its
    ' name too (a line holds one check), so that it can be changed and
    ' dropped: the script says so.
    For Each Check In Obj.Children("Check Constraint")
        Body = MyAppendLine(Body, MyCheckClause(Check, Options, Context))
    Next
    Notes = ""
    For Each Item In Obj.Property("Generation Order").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                For Each Check In Column.Children("Check Constraint")
                    If Not MyIsLineCheck(Check, Column) Then
                        If MyColumnCheckClause(Check, Options, Context) <> "" And Not MyNamed(Check) Then Notes = Notes & MyLineNote(Check, Column)
                        Body = MyAppendLine(Body, MyColumnCheckClause(Check, Options, Context))
                    End If
                Next
            End If
        End If
    Next
    If Notes <> "" Then Text = Notes & Text
    If Body <> "" Then Text = Text & vbCrLf & "(" & vbCrLf & Body & vbCrLf & ")"
    Text = Text & MyTableOptions(Obj, Options, Context) & MyPartitioning(Obj, Options, Context)
    Document.Write Text & Delim(Options)
    If GlobalNamespaceOption(Options, "Generate PK") And GlobalNamespaceOption(Options, "Generate PK With Alter") Then
        Set Key = MyRef(Obj, "Primary Key")
        If Not Key Is Nothing Then
            If Context.IsSelectedObject(Key) Then Document.Write MyWithPrePost(Key, Options)
        End If
    End If
    If GlobalNamespaceOption(Options, "Generate UK") And GlobalNamespaceOption(Options, "Generate UK With Alter") Then
        For Each Key In Obj.ChildrenSortedByName("Key Constraint")
            If Key.Property("Type").AsInteger <> 1 And Context.IsSelectedObject(Key) Then Document.Write MyWithPrePost(Key, Options)
        Next
    End If
    If GlobalNamespaceOption(Options, "Create Indexes") Then
        For Each Item In Obj.ChildrenSortedByName("Index")
            If Context.IsSelectedObject(Item) Then Document.Write MyWithPrePost(Item, Options)
        Next
    End If
    If GlobalNamespaceOption(Options, "Generate FK") And GlobalNamespaceOption(Options, "Generate FK With Alter") Then
        For Each Rel In Obj.ChildrenSortedByName("Relation")
            If ProcessFKConstraintInModelSubset(Rel) And Context.IsSelectedObject(Rel) Then Document.Write MyWithPrePost(Rel, Options)
        Next
    End If
    If GlobalNamespaceOption(Options, "Create Triggers") And Not GlobalNamespaceOption(Options, "Create Table Triggers At End") Then
        For Each Item In Obj.Children("Trigger")
            If Not GlobalNamespacePropBool(Item, "Generate At End", False) And Context.IsSelectedObject(Item) Then Document.Write MyWithPrePost(Item, Options)
        Next
    End If
End Sub

' [CONSTRAINT <name> ]CHECK (<condition>) of a generated check that is no
' NOT NULL; "" otherwise.
Function MyCheckClause(Check, Options, Context)
    Dim Condition
    MyCheckClause = ""
    If GlobalNamespacePropText(Check, "Type") = "NotNull" Or Not GlobalNamespacePropBool(Check, "Generate", True) Then Exit Function
    Condition = Check.Evaluate("Search Condition")
    If Condition = "" Then Exit Function
    MyCheckClause = "CHECK (" & Condition & ")"
    If GenerateName(Check) Then MyCheckClause = "CONSTRAINT " & MyIdent(Check.Name, Options, Context) & " " & MyCheckClause
End Function

' The name as an identifier: in backquotes, a backquote inside doubled, when
' the options ask for quoted names or the name needs them.
Function MyIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, "`") > 0 Or IsReservedWord(Name) Then
        MyIdent = "`" & Replace(Name, "`", "``") & "`"
    Else
        MyIdent = Name
    End If
End Function

' The object's name, after its database when it has one and schema names are
' generated.
Function MyName(Obj, Options, Context)
    Dim Schema
    MyName = MyIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then MyName = MyIdent(Schema, Options, Context) & "." & MyName
End Function

' The object a reference property names; Nothing when it names none.
Function MyRef(Obj, PropName)
    Set MyRef = Nothing
    If Obj.HasProperty(PropName) Then Set MyRef = Obj.Property(PropName).AsObject
End Function

' The object's create script, after its pre script and before its post script
' when those are generated.
Function MyWithPrePost(Obj, Options)
    MyWithPrePost = ""
    If GlobalNamespaceOption(Options, "Generate Pre Scripts") Then MyWithPrePost = GlobalNamespacePropText(Obj, "Pre Script")
    MyWithPrePost = MyWithPrePost & Obj.CreateStatement
    If GlobalNamespaceOption(Options, "Generate Post Scripts") Then MyWithPrePost = MyWithPrePost & GlobalNamespacePropText(Obj, "Post Script")
End Function

' The body so far and one more of its lines after a tab, the lines joined by
' "," and a line end; an empty line adds nothing.
Function MyAppendLine(Body, Line)
    MyAppendLine = Body
    If Line = "" Then Exit Function
    If Body <> "" Then MyAppendLine = Body & "," & vbCrLf
    MyAppendLine = MyAppendLine & vbTab & Line
End Function

' The table options, each on a line of its own after a tab.
Function MyTableOptions(Table, Options, Context)
    Dim Text
    Text = ""
    If GlobalNamespacePropText(Table, "TABLESPACE") <> "" Then Text = Text & vbCrLf & vbTab & "TABLESPACE = " & MyIdent(Table.Property("TABLESPACE").AsString, Options, Context) & " STORAGE DISK"
    If GlobalNamespacePropText(Table, "Engine") <> "" Then Text = Text & vbCrLf & vbTab & "ENGINE = " & Table.Property("Engine").AsString
    Text = Text & MyTableOption(Table, "Auto Increment Value", "AUTO_INCREMENT = ")
    Text = Text & MyTableOption(Table, "Average Row Length", "AVG_ROW_LENGTH = ")
    Text = Text & MyTableOption(Table, "Character Set", "CHARACTER SET ")
    If GlobalNamespacePropBool(Table, "Check Sum", False) Then Text = Text & vbCrLf & vbTab & "CHECKSUM = 1"
    Text = Text & MyTableOption(Table, "Collation", "COLLATE ")
    If GlobalNamespaceOption(Options, "Generate Comments") And GlobalNamespacePropText(Table, "Comment") <> "" Then
        Text = Text & vbCrLf & vbTab & "COMMENT = " & MyLiteral(Table.Property("Comment").AsString)
    End If
    Text = Text & MyTableOption(Table, "Connection", "CONNECTION ")
    Text = Text & MyTableOption(Table, "Data Directory", "DATA DIRECTORY ")
    Text = Text & MyTableOption(Table, "Index Directory", "INDEX DIRECTORY ")
    Text = Text & MyTableOption(Table, "Key Block Size", "KEY_BLOCK_SIZE = ")
    Text = Text & MyTableOption(Table, "Min Rows", "MIN_ROWS = ")
    Text = Text & MyTableOption(Table, "Max Rows", "MAX_ROWS = ")
    Text = Text & MyTableOption(Table, "Row Format", "ROW_FORMAT = ")
    Text = Text & MyTableOption(Table, "Insert Method", "INSERT_METHOD ")
    Text = Text & MyTableOption(Table, "Delay Key Write", "DELAY_KEY_WRITE ")
    Text = Text & MyTableOption(Table, "Pack Keys", "PACK_KEYS ")
    MyTableOptions = Text
End Function

' One table option on its line, when the table has the property.
Function MyTableOption(Table, PropName, Prefix)
    MyTableOption = ""
    If GlobalNamespacePropText(Table, PropName) <> "" Then MyTableOption = vbCrLf & vbTab & Prefix & Table.Property(PropName).AsString
End Function

' PARTITION BY ..., when the table is partitioned.
Function MyPartitioning(Table, Options, Context)
    Dim Kind, Text, Key, Item, Columns, Child, Parts
    MyPartitioning = ""
    Kind = UCase(GlobalNamespacePropText(Table, "Partitioning Type"))
    If Kind = "" Then Exit Function
    Text = vbCrLf & vbTab & "PARTITION BY "
    If GlobalNamespacePropBool(Table, "Linear", False) Then Text = Text & "LINEAR "
    Text = Text & Kind & " ("
    If Kind = "KEY" Then
        Columns = ""
        For Each Child In Table.Children("Partitioning Key Column")
            If GlobalNamespacePropBool(Child, "Generate", True) Then
                If Columns <> "" Then Columns = Columns & ", "
                Columns = Columns & MyIdent(Child.Name, Options, Context)
            End If
        Next
        Text = Text & Columns
    Else
        Text = Text & MyPartitionKey(Table, "Partitioning Key Column", "Table Partition Expression", Options, Context)
    End If
    Text = Text & ")"
    If GlobalNamespacePropText(Table, "Partition Quantity") <> "" Then Text = Text & vbCrLf & vbTab & "PARTITIONS " & Table.Property("Partition Quantity").AsString
    Kind = UCase(GlobalNamespacePropText(Table, "Subpartitioning Type"))
    If Kind <> "" Then
        Text = Text & vbCrLf & vbTab & "SUBPARTITION BY "
        If GlobalNamespacePropBool(Table, "Subpartition Linear", False) Then Text = Text & "LINEAR "
        Text = Text & Kind & " ("
        If Kind = "KEY" Then
            Columns = ""
            If Table.HasProperty("Subpartitioning Key Columns") Then
                For Each Item In Table.Property("Subpartitioning Key Columns").AsVector
                    Set Child = Item.AsObject
                    If Not Child Is Nothing Then
                        If GlobalNamespacePropBool(Child, "Generate", True) Then
                            If Columns <> "" Then Columns = Columns & ", "
                            Columns = Columns & MyIdent(Child.Name, Options, Context)
                        End If
                    End If
                Next
            End If
            Text = Text & Columns
        Else
            Text = Text & MyPartitionKey(Table, "Subpartitioning Key Column", "Table Subpartition Expression", Options, Context)
        End If
        Text = Text & ")"
        If GlobalNamespacePropText(Table, "Subpartition Quantity") <> "" Then Text = Text & vbCrLf & vbTab & "SUBPARTITIONS " & Table.Property("Subpartition Quantity").AsString
    End If
    Kind = UCase(GlobalNamespacePropText(Table, "Partitioning Type"))
    If Kind = "RANGE" Or Kind = "LIST" Then
        Parts = ""
        For Each Child In Table.Children("Partition")
            Item = Child.CreateStatement
            If Item <> "" Then
                If Parts <> "" Then Parts = Parts & "," & vbCrLf
                Parts = Parts & vbTab & vbTab & Replace(Item, vbCrLf, vbCrLf & vbTab & vbTab)
            End If
        Next
        If Parts <> "" Then Text = Text & vbCrLf & vbTab & "(" & vbCrLf & Parts & vbCrLf & vbTab & ")"
    End If
    MyPartitioning = Text
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function MyLiteral(Text)
    MyLiteral = SqlLiteral(Text)
End Function

' The column a partitioning key property names, else the SQL text of the
' table's expression child of that kind.
Function MyPartitionKey(Table, PropName, ExpressionType, Options, Context)
    Dim Column, Child
    MyPartitionKey = ""
    Set Column = MyRef(Table, PropName)
    If Not Column Is Nothing Then
        MyPartitionKey = MyIdent(Column.Name, Options, Context)
        Exit Function
    End If
    For Each Child In Table.Children(ExpressionType)
        MyPartitionKey = MyPartitionKey & GlobalNamespacePropText(Child, "SQL DDL")
    Next
End Function

' CONSTRAINT <name> CHECK (<condition>) of a column's check outside its
' line: under its name, with a name of its own or not.
Function MyColumnCheckClause(Check, Options, Context)
    Dim Condition
    MyColumnCheckClause = ""
    If GlobalNamespacePropText(Check, "Type") = "NotNull" Or Not GlobalNamespacePropBool(Check, "Generate", True) Then Exit Function
    Condition = Check.Evaluate("Search Condition")
    If Condition = "" Then Exit Function
    MyColumnCheckClause = "CONSTRAINT " & MyIdent(Check.Name, Options, Context) & " CHECK (" & Condition & ")"
End Function

' The line of the script that tells why a check without a name of its own
' is a constraint of the table under its name.
Function MyLineNote(Check, Column)
    MyLineNote = "-- The check " & CommentText(Check.Name) & " of the column " & CommentText(Column.Name) & _
        " is written as a constraint of the table under its name, since the column's line holds one check only." & vbCrLf
End Function

' Whether the column's line holds the check: the line (the column's Details
' Script) holds the column's first generated check with a condition and no
' name of its own.
Function MyIsLineCheck(Check, Column)
    Dim Line
    Set Line = MyLineCheck(Column)
    MyIsLineCheck = False
    If Not Line Is Nothing Then MyIsLineCheck = Line.Id = Check.Id
End Function

Function MyLineCheck(Column)
    Dim Check
    Set MyLineCheck = Nothing
    For Each Check In Column.Children("Check Constraint")
        If GlobalNamespacePropText(Check, "Type") <> "NotNull" And Check.Name <> "Not_Null_Constraint" And GlobalNamespacePropBool(Check, "Generate", True) And Not MyNamed(Check) Then
            If Check.Evaluate("Search Condition") <> "" Then
                Set MyLineCheck = Check
                Exit Function
            End If
        End If
    Next
End Function

' Whether the check is written under its name: its "Generate Name" as the
' model reads it, the one that follows its name included.
Function MyNamed(Check)
    MyNamed = Check.Property("Generate Name").AsBoolean
End Function
