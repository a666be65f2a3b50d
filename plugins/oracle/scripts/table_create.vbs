' Table, Create Script: CREATE TABLE with its columns (an object table OF its
' type, with what its columns add), its out-of-line constraints, its
' physical and table properties (nested tables, LOBs, partitioning); then
' its comments and what is created with it: indexes, keys and relations
' added by ALTER TABLE, materialized view logs and triggers.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Body, Item, Column, Key, Rel, Check, Generated, Name, Organization, Clause, Lob, IsObjectTable, Nested
    If Not Obj.HasProperty("Generation Order") Then Exit Sub
    If Not Obj.Owner Is Nothing Then
        If Obj.Owner.TypeName <> "Model" Then Exit Sub
    End If
    Name = OraName(Obj, Options, Context)
    Organization = UCase(GlobalNamespacePropText(Obj, "ORGANIZATION"))
    Generated = False
    For Each Item In Obj.Property("Generation Order").AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then Generated = True
        End If
    Next
    If GlobalNamespaceOption(Options, "Create Tables") And GlobalNamespacePropBool(Obj, "Generate", True) And Generated Then
        Text = OraHeader("CREATE TABLE", Obj.Name, Options) & "CREATE "
        If GlobalNamespacePropText(Obj, "Temporary") <> "" Then Text = Text & "GLOBAL TEMPORARY "
        Text = Text & "TABLE " & Name
        ' An object table takes its columns from its type: only what a column
        ' adds to its attribute is written.
        IsObjectTable = (UCase(GlobalNamespacePropText(Obj, "Type")) = "OBJECT")
        If IsObjectTable Then
            Set Nested = OraRef(Obj, "Datatype")
            If Nested Is Nothing Then
                Text = Text & " OF " & GlobalNamespacePropText(Obj, "Datatype")
            Else
                Text = Text & " OF " & OraName(Nested, Options, Context)
            End If
        End If
        Body = ""
        For Each Item In Obj.Property("Generation Order").AsVector
            Set Column = Item.AsObject
            If Not Column Is Nothing Then
                If IsObjectTable Then
                    Body = OraAppendLine(Body, OraObjectColumn(Column, Options, Context))
                Else
                    Body = OraAppendLine(Body, Column.Evaluate("Details Script"))
                End If
            End If
        Next
        Set Key = OraRef(Obj, "Primary Key")
        If Not Key Is Nothing Then
            If Organization = "INDEX" Or (GlobalNamespaceOption(Options, "Generate PK") And Not GlobalNamespaceOption(Options, "Generate PK With Alter")) Then
                If Context.IsSelectedObject(Key) Then Body = OraAppendLine(Body, Key.Evaluate("Details Script"))
            End If
        End If
        If GlobalNamespaceOption(Options, "Generate UK") And Not GlobalNamespaceOption(Options, "Generate UK With Alter") Then
            For Each Key In Obj.ChildrenSortedByName("Key Constraint")
                If Key.Property("Type").AsInteger <> 1 And Context.IsSelectedObject(Key) Then Body = OraAppendLine(Body, Key.Evaluate("Details Script"))
            Next
        End If
        If GlobalNamespaceOption(Options, "Generate FK") And Not GlobalNamespaceOption(Options, "Generate FK With Alter") Then
            For Each Rel In Obj.ChildrenSortedByName("Relation")
                If ProcessFKConstraintInModelSubset(Rel) And Context.IsSelectedObject(Rel) Then Body = OraAppendLine(Body, Rel.Evaluate("Details Script"))
            Next
        End If
        For Each Check In Obj.Children("Check Constraint")
            Body = OraAppendLine(Body, Check.Evaluate("Details Script"))
        Next
        If Body <> "" Then Text = Text & vbCrLf & "(" & vbCrLf & Body & vbCrLf & ")"
        Select Case GlobalNamespacePropText(Obj, "Temporary")
            Case "Session"
                Text = Text & vbCrLf & "ON COMMIT PRESERVE ROWS"
            Case "Transaction"
                Text = Text & vbCrLf & "ON COMMIT DELETE ROWS"
        End Select
        If IsObjectTable Then
            If GlobalNamespacePropBool(Obj, "PK Is Object Identifier", False) Then
                Text = Text & vbCrLf & "OBJECT IDENTIFIER IS PRIMARY KEY"
            Else
                Text = Text & vbCrLf & "OBJECT IDENTIFIER IS SYSTEM GENERATED"
            End If
        End If
        If GlobalNamespaceOption(Options, "Generate Table Storage") Then
            Select Case Organization
                Case "INDEX"
                    Text = Text & vbCrLf & "ORGANIZATION INDEX"
                    Set Key = OraRef(Obj, "Primary Key")
                    If Not Key Is Nothing Then
                        If Not OraRef(Key, "Index") Is Nothing Then Text = OraAddLines(Text, Key.Property("Index").AsObject.Evaluate("Segment Attributes"))
                    End If
                    ' The overflow segment is the table's Overflow Storage child.
                    For Each Item In Obj.Children("Overflow Storage")
                        Text = OraAddLines(Text & vbCrLf & "OVERFLOW", Item.Evaluate("Segment Attributes"))
                    Next
                Case "CLUSTER"
                    If Not OraRef(Obj, "Cluster") Is Nothing Then Text = Text & vbCrLf & "CLUSTER " & OraName(Obj.Property("Cluster").AsObject, Options, Context) & " (" & OraColumnList(Obj, "Cluster Columns", Options, Context) & ")"
                Case Else
                    Text = OraAddLines(Text, Obj.Evaluate("Segment Attributes"))
                    If Obj.HasProperty("COMPRESS") Then
                        If Obj.Property("COMPRESS").AsBoolean Then
                            Text = Text & vbCrLf & "COMPRESS"
                        Else
                            Text = Text & vbCrLf & "NOCOMPRESS"
                        End If
                    End If
            End Select
        End If
        For Each Item In Obj.Property("Generation Order").AsVector
            Set Column = Item.AsObject
            If Not Column Is Nothing Then
                If GlobalNamespacePropBool(Column, "Generate", True) Then
                    Set Nested = OraRef(Column, "Nested Table")
                    If Not Nested Is Nothing Then
                        Text = Text & vbCrLf & "NESTED TABLE " & OraIdent(Column.Name, Options, Context) & " STORE AS " & OraIdent(Nested.Name, Options, Context)
                        Clause = Nested.Evaluate("Segment Attributes")
                        If Clause <> "" Then Text = Text & " (" & Replace(Clause, vbCrLf, " ") & ")"
                    End If
                    For Each Clause In Column.Children("Lob Storage")
                        Lob = Clause.CreateStatement
                        If OraIsVarray(Column) Then
                            Text = Text & OraVarrayStorage(Column, Lob, Options, Context)
                        ElseIf Lob <> "" Then
                            Text = Text & vbCrLf & "LOB (" & OraIdent(Column.Name, Options, Context) & ") STORE AS " & Lob
                        End If
                    Next
                End If
            End If
        Next
        Text = Text & OraPartitioning(Obj, Options, Context)
        If Obj.HasProperty("CACHE") Then
            If Obj.Property("CACHE").AsBoolean Then
                Text = Text & vbCrLf & "CACHE"
            Else
                Text = Text & vbCrLf & "NOCACHE"
            End If
        End If
        If Obj.HasProperty("PARALLEL") Then
            If Obj.Property("PARALLEL").AsBoolean Then
                Text = Text & vbCrLf & Trim("PARALLEL " & GlobalNamespacePropText(Obj, "DEGREE"))
            Else
                Text = Text & vbCrLf & "NOPARALLEL"
            End If
        End If
        If Obj.HasProperty("ROWDEPENDENCIES") Then
            If Obj.Property("ROWDEPENDENCIES").AsBoolean Then
                Text = Text & vbCrLf & "ROWDEPENDENCIES"
            Else
                Text = Text & vbCrLf & "NOROWDEPENDENCIES"
            End If
        End If
        Document.Write Text & Delim(Options)
    End If
    Document.Write OraComment("TABLE", Name, Obj, Options)
    If GlobalNamespaceOption(Options, "Generate Comments") Then
        For Each Item In Obj.Property("Generation Order").AsVector
            Set Column = Item.AsObject
            If Not Column Is Nothing Then
                If GlobalNamespacePropBool(Column, "Generate", True) Then Document.Write OraComment("COLUMN", Name & "." & OraIdent(Column.Name, Options, Context), Column, Options)
            End If
        Next
    End If
    Document.Write vbCrLf
    If GlobalNamespaceOption(Options, "Create Indexes") Then
        For Each Item In Obj.ChildrenSortedByName("Index")
            If Context.IsSelectedObject(Item) Then Document.Write OraWithPrePost(Item, Options)
        Next
    End If
    Set Key = OraRef(Obj, "Primary Key")
    If Not Key Is Nothing And Organization <> "INDEX" And GlobalNamespaceOption(Options, "Generate PK") And GlobalNamespaceOption(Options, "Generate PK With Alter") Then
        If Context.IsSelectedObject(Key) Then Document.Write OraWithPrePost(Key, Options)
    End If
    If GlobalNamespaceOption(Options, "Generate UK") And GlobalNamespaceOption(Options, "Generate UK With Alter") Then
        For Each Key In Obj.ChildrenSortedByName("Key Constraint")
            If Key.Property("Type").AsInteger <> 1 And Context.IsSelectedObject(Key) Then Document.Write OraWithPrePost(Key, Options)
        Next
    End If
    If GlobalNamespaceOption(Options, "Generate FK") And GlobalNamespaceOption(Options, "Generate FK With Alter") Then
        For Each Rel In Obj.ChildrenSortedByName("Relation")
            If ProcessFKConstraintInModelSubset(Rel) And Context.IsSelectedObject(Rel) Then Document.Write OraWithPrePost(Rel, Options)
        Next
    End If
    If GlobalNamespaceOption(Options, "Create Materialized View Logs") Then
        For Each Item In Obj.Children("Materialized View Log")
            If Context.IsSelectedObject(Item) Then Document.Write OraWithPrePost(Item, Options)
        Next
    End If
    If GlobalNamespaceOption(Options, "Create Triggers") And Not GlobalNamespaceOption(Options, "Create Table Triggers At End") Then
        For Each Item In Obj.Children("Trigger")
            If Not GlobalNamespacePropBool(Item, "Generate At End", False) And Context.IsSelectedObject(Item) Then Document.Write vbCrLf & OraWithPrePost(Item, Options)
        Next
    End If
End Sub

' Text and the lines of a clause that writes several, each on its own line.
Function OraAddLines(Text, Lines)
    OraAddLines = Text
    If Lines <> "" Then OraAddLines = Text & vbCrLf & Lines
End Function

' What a column of an object table adds to its type's attribute: its
' default, NOT NULL and a REF column's scope or references; "" when it adds
' nothing.
Function OraObjectColumn(Column, Options, Context)
    Dim Clause, DefaultText
    OraObjectColumn = ""
    If Not GlobalNamespacePropBool(Column, "Generate", True) Then Exit Function
    Clause = ""
    DefaultText = column_default_expr(Column, Options)
    If DefaultText <> "" Then Clause = " " & DefaultText
    If GlobalNamespacePropBool(Column, "Not Null", False) Then Clause = Clause & " NOT NULL"
    Clause = Clause & OraRefConstraint(Column, Options, Context)
    If Clause <> "" Then OraObjectColumn = OraIdent(Column.Name, Options, Context) & Clause
End Function

' The constraint of a REF column: WITH ROWID, SCOPE IS <table> or its REF
' relation's REFERENCES clause, by its "REF Constraint Type"; "" for any
' other column and for a constraint that names no table.
Function OraRefConstraint(Column, Options, Context)
    Dim Datatype, Target, Clause
    OraRefConstraint = ""
    Datatype = UCase(Trim(GlobalNamespacePropText(Column, "Datatype")))
    If Datatype <> "REF" And Left(Datatype, 4) <> "REF " And Left(Datatype, 4) <> "REF(" Then Exit Function
    If Not Column.HasProperty("REF Constraint Type") Then Exit Function
    Select Case Column.Property("REF Constraint Type").AsInteger
        Case 0
            Set Target = OraRef(Column, "REF Scope Table")
            If Not Target Is Nothing Then OraRefConstraint = " SCOPE IS " & OraName(Target, Options, Context)
        Case 1
            OraRefConstraint = " WITH ROWID"
        Case 2
            Set Target = OraRef(Column, "REF Relation")
            If Not Target Is Nothing Then
                Clause = Target.Evaluate("Details Script")
                If Clause <> "" Then OraRefConstraint = " " & Clause
            End If
    End Select
End Function

' Whether the column's datatype is a VARRAY type of the model.
Function OraIsVarray(Column)
    Dim Datatype
    OraIsVarray = False
    Set Datatype = OraRef(Column, "Datatype")
    If Datatype Is Nothing Then Exit Function
    OraIsVarray = (UCase(GlobalNamespacePropText(Datatype, "Type")) = "VARRAY")
End Function

' A VARRAY column stored as a LOB: VARRAY <column> STORE AS [SECUREFILE or
' BASICFILE] LOB and the segment name and parameters of its LOB storage. The
' file kind comes before LOB here, so it is taken off the front of the LOB
' storage's text; without a segment name or parameters the clause would be
' incomplete, and the database's own choice stands ("" is written).
Function OraVarrayStorage(Column, Lob, Options, Context)
    Dim FileKind, Rest
    OraVarrayStorage = ""
    FileKind = ""
    Rest = Lob
    If Left(Rest, 10) = "SECUREFILE" Or Left(Rest, 9) = "BASICFILE" Then
        FileKind = Left(Rest, InStr(Rest & " ", " ") - 1) & " "
        Rest = Trim(Mid(Rest, Len(FileKind) + 1))
    End If
    If Rest = "" Then Exit Function
    OraVarrayStorage = vbCrLf & "VARRAY " & OraIdent(Column.Name, Options, Context) & " STORE AS " & FileKind & "LOB " & Rest
End Function

' The partitioning clause of a table, on lines of its own: PARTITION BY and
' the key (a LIST table's "Partitioning Key Column", the key column children
' otherwise); for RANGE the subpartition template; then the partitions, or
' for HASH their number and tablespaces.
Function OraPartitioning(Obj, Options, Context)
    Dim Kind, Keys, Item, Column, Parts, Part, Text, Tablespaces
    OraPartitioning = ""
    Kind = UCase(GlobalNamespacePropText(Obj, "Partitioning Type"))
    If Kind = "" Or Kind = "NONE" Then Exit Function
    Keys = ""
    If Kind = "LIST" Then
        Set Column = OraRef(Obj, "Partitioning Key Column")
        If Not Column Is Nothing Then Keys = OraIdent(Column.Name, Options, Context)
    Else
        For Each Item In Obj.Children("Partitioning Key Column")
            Set Column = OraRef(Item, "Column")
            If Not Column Is Nothing Then
                If Keys <> "" Then Keys = Keys & ", "
                Keys = Keys & OraIdent(Column.Name, Options, Context)
            End If
        Next
    End If
    If Keys = "" Then Exit Function
    Text = vbCrLf & "PARTITION BY " & Kind & " (" & Keys & ")"
    If Kind = "RANGE" Then Text = Text & OraSubpartitionTemplate(Obj, Options, Context)
    If Kind = "HASH" And GlobalNamespacePropBool(Obj, "Partition By Quantity", False) Then
        Text = Text & vbCrLf & "PARTITIONS " & GlobalNamespacePropText(Obj, "Partition Quantity")
        Tablespaces = OraNameList(Obj, "Hash Partition Tablespaces", Options, Context)
        If Tablespaces <> "" Then Text = Text & vbCrLf & "STORE IN (" & Tablespaces & ")"
        Tablespaces = OraNameList(Obj, "Hash Partition Overflow Tablespaces", Options, Context)
        If Tablespaces <> "" Then Text = Text & vbCrLf & "OVERFLOW STORE IN (" & Tablespaces & ")"
        OraPartitioning = Text
        Exit Function
    End If
    Parts = ""
    For Each Part In Obj.Children("Partition")
        If Parts <> "" Then Parts = Parts & "," & vbCrLf
        Parts = Parts & vbTab & Part.CreateStatement
    Next
    If Parts <> "" Then Text = Text & vbCrLf & "(" & vbCrLf & Parts & vbCrLf & ")"
    OraPartitioning = Text
End Function

' What every partition of a RANGE table is divided by: SUBPARTITION BY LIST
' or HASH on the subpartitioning key columns, for HASH with the number of
' subpartitions and their tablespaces; "" for any other subpartitioning.
Function OraSubpartitionTemplate(Obj, Options, Context)
    Dim Kind, Keys, Tablespaces
    OraSubpartitionTemplate = ""
    Kind = UCase(GlobalNamespacePropText(Obj, "Subpartitioning Type"))
    If Kind <> "LIST" And Kind <> "HASH" Then Exit Function
    Keys = OraColumnList(Obj, "Subpartitioning Key Columns", Options, Context)
    If Keys = "" Then Exit Function
    OraSubpartitionTemplate = vbCrLf & "SUBPARTITION BY " & Kind & " (" & Keys & ")"
    If Kind = "HASH" And GlobalNamespacePropText(Obj, "Subpartition Quantity") <> "" Then
        OraSubpartitionTemplate = OraSubpartitionTemplate & vbCrLf & "SUBPARTITIONS " & Obj.Property("Subpartition Quantity").AsString
        Tablespaces = OraNameList(Obj, "Hash Subpartition Tablespaces", Options, Context)
        If Tablespaces <> "" Then OraSubpartitionTemplate = OraSubpartitionTemplate & vbCrLf & "STORE IN (" & Tablespaces & ")"
    End If
End Function

' The names a list holds (tablespaces, as objects or as texts), each as an
' identifier, separated by ", ".
Function OraNameList(Obj, PropName, Options, Context)
    Dim Item, Target
    OraNameList = ""
    If GlobalNamespacePropText(Obj, PropName) = "" Then Exit Function
    For Each Item In Obj.Property(PropName).AsVector
        Set Target = Item.AsObject
        If OraNameList <> "" Then OraNameList = OraNameList & ", "
        If Target Is Nothing Then
            OraNameList = OraNameList & OraIdent(Item.AsString, Options, Context)
        Else
            OraNameList = OraNameList & OraIdent(Target.Name, Options, Context)
        End If
    Next
End Function

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function OraName(Obj, Options, Context)
    OraName = OraSchemaPrefix(GlobalNamespacePropText(Obj, "Schema"), Options, Context) & OraIdent(Obj.Name, Options, Context)
End Function

' The schema and a dot when schema names are generated; "" otherwise.
Function OraSchemaPrefix(Schema, Options, Context)
    OraSchemaPrefix = ""
    If Schema = "" Then Exit Function
    If GlobalNamespaceOption(Options, "Generate Schema Names") Then OraSchemaPrefix = OraIdent(Schema, Options, Context) & "."
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function OraLiteral(Text)
    OraLiteral = SqlLiteral(Text)
End Function

' The three header lines when the options ask for headers.
Function OraHeader(Label, Name, Options)
    OraHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        OraHeader = "---" & vbCrLf & "--- " & Label & ": " & CommentText(Name) & vbCrLf & "---" & vbCrLf
    End If
End Function

' COMMENT ON <Kind> <Target> IS '<comment>' and the terminator, when comments
' are generated and the object has one.
Function OraComment(Kind, Target, Obj, Options)
    Dim Comment
    OraComment = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    OraComment = "COMMENT ON " & Kind & " " & Target & " IS " & OraLiteral(Comment) & Delim(Options)
End Function

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function

' The object's create script, after its pre script and before its post script
' when those are generated.
Function OraWithPrePost(Obj, Options)
    OraWithPrePost = ""
    If GlobalNamespaceOption(Options, "Generate Pre Scripts") Then OraWithPrePost = GlobalNamespacePropText(Obj, "Pre Script")
    OraWithPrePost = OraWithPrePost & Obj.CreateStatement
    If GlobalNamespaceOption(Options, "Generate Post Scripts") Then OraWithPrePost = OraWithPrePost & GlobalNamespacePropText(Obj, "Post Script")
End Function

' The body so far and one more of its lines after a tab, the lines joined by
' "," and a line end; an empty line adds nothing.
Function OraAppendLine(Body, Line)
    OraAppendLine = Body
    If Line = "" Then Exit Function
    If Body <> "" Then OraAppendLine = Body & "," & vbCrLf
    OraAppendLine = OraAppendLine & vbTab & Line
End Function

' The generated columns a list property names, joined by ", ".
Function OraColumnList(Obj, PropName, Options, Context)
    Dim Item, Column
    OraColumnList = ""
    If Not Obj.HasProperty(PropName) Then Exit Function
    For Each Item In Obj.Property(PropName).AsVector
        Set Column = Item.AsObject
        If Not Column Is Nothing Then
            If GlobalNamespacePropBool(Column, "Generate", True) Then
                If OraColumnList <> "" Then OraColumnList = OraColumnList & ", "
                OraColumnList = OraColumnList & OraIdent(Column.Name, Options, Context)
            End If
        End If
    Next
End Function
