' Table, Alter Script: a rename, then one ALTER TABLE statement for each
' changed table option.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Head, Value
    If MyChanged(Obj, "Name") Then
        Document.Write MyHeader("--", "ALTER TABLE", OriginalObjectName(Obj), Options)
        Document.Write "ALTER TABLE " & MyOriginalName(Obj, Options, Context) & " RENAME TO " & MyName(Obj, Options, Context) & Delim(Options)
    End If
    Head = "--" & vbCrLf & "-- ALTER TABLE: " & CommentText(Obj.Name) & vbCrLf & "--" & vbCrLf & "ALTER TABLE " & MyName(Obj, Options, Context) & " "
    Document.Write MyAlterOption(Obj, Head, "Auto Increment Value", "AUTO_INCREMENT = ", Options)
    Document.Write MyAlterOption(Obj, Head, "Average Row Length", "AVG_ROW_LENGTH = ", Options)
    If MyChanged(Obj, "Check Sum") Then
        If GlobalNamespacePropBool(Obj, "Check Sum", False) Then
            Document.Write Head & "CHECKSUM = 1" & Delim(Options)
        Else
            Document.Write Head & "CHECKSUM = 0" & Delim(Options)
        End If
    End If
    If MyChanged(Obj, "Comment") And GlobalNamespaceOption(Options, "Generate Comments") Then
        Document.Write Head & "COMMENT = " & MyLiteral(GlobalNamespacePropText(Obj, "Comment")) & Delim(Options)
    End If
    If MyChanged(Obj, "Connection") Then Document.Write Head & "CONNECTION = " & MyLiteral(GlobalNamespacePropText(Obj, "Connection")) & Delim(Options)
    Document.Write MyAlterOption(Obj, Head, "Key Block Size", "KEY_BLOCK_SIZE = ", Options)
    Document.Write MyAlterOption(Obj, Head, "Min Rows", "MIN_ROWS = ", Options)
    Document.Write MyAlterOption(Obj, Head, "Max Rows", "MAX_ROWS = ", Options)
    Document.Write MyAlterOption(Obj, Head, "Row Format", "ROW_FORMAT = ", Options)
    Document.Write MyAlterOption(Obj, Head, "Insert Method", "INSERT_METHOD ", Options)
    Document.Write MyAlterOption(Obj, Head, "Delay Key Write", "DELAY_KEY_WRITE ", Options)
    Document.Write MyAlterOption(Obj, Head, "Pack Keys", "PACK_KEYS ", Options)
    Document.Write MyAlterOption(Obj, Head, "Character Set", "CHARACTER SET ", Options)
    Document.Write MyAlterOption(Obj, Head, "Collation", "COLLATE ", Options)
End Sub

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

' The object's name before the change, after its database of then when
' schema names are generated.
Function MyOriginalName(Obj, Options, Context)
    Dim Schema
    MyOriginalName = MyIdent(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then MyOriginalName = MyIdent(Schema, Options, Context) & "." & MyOriginalName
End Function

' Three header lines when headers are generated.
Function MyHeader(Dashes, Label, Name, Options)
    MyHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        MyHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function MyLiteral(Text)
    MyLiteral = SqlLiteral(Text)
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function MyChanged(Obj, PropName)
    Dim Props, Prop
    MyChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            MyChanged = True
            Exit Function
        End If
    Next
End Function

' The statement that sets a changed table option; "" when it did not change
' or has no value now.
Function MyAlterOption(Table, Head, PropName, Prefix, Options)
    MyAlterOption = ""
    If Not MyChanged(Table, PropName) Then Exit Function
    If GlobalNamespacePropText(Table, PropName) = "" Then Exit Function
    MyAlterOption = Head & Prefix & Table.Property(PropName).AsString & Delim(Options)
End Function
