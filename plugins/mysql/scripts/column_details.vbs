' Column, Details Script: the column's definition, as CREATE TABLE, ADD,
' CHANGE and MODIFY write it, with the check it holds without a name; its
' named checks are the table's constraints.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Datatype, Text, Values, Value, DefaultText, Check
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Datatype = GlobalNamespacePropText(Obj, "Datatype")
    Text = MyIdent(Obj.Name, Options, Context) & " " & Datatype
    Select Case UCase(Datatype)
        Case "ENUM", "SET"
            If Obj.HasProperty("Enum Values") Then Text = Text & MyEnumValues(Obj.Property("Enum Values").AsObject)
    End Select
    If GlobalNamespacePropBool(Obj, "Unsigned", False) Then Text = Text & " UNSIGNED"
    If GlobalNamespacePropBool(Obj, "Zerofill", False) Then Text = Text & " ZEROFILL"
    If GlobalNamespacePropBool(Obj, "Binary", False) And Left(UCase(Datatype), 6) <> "BINARY" And Left(UCase(Datatype), 9) <> "VARBINARY" Then Text = Text & " BINARY"
    If GlobalNamespacePropText(Obj, "Character Set") <> "" Then Text = Text & " CHARACTER SET " & Obj.Property("Character Set").AsString
    If GlobalNamespacePropText(Obj, "Collation") <> "" Then Text = Text & " COLLATE " & Obj.Property("Collation").AsString
    If GlobalNamespacePropBool(Obj, "Not Null", False) Or Left(UCase(Datatype), 9) = "TIMESTAMP" Then Text = Text & " " & Obj.Property("Not Null").AsString
    DefaultText = column_default_expr(Obj, Options)
    If DefaultText <> "" Then Text = Text & " " & DefaultText
    Set Check = MyInlineCheck(Obj)
    If Not Check Is Nothing Then Text = Text & " CHECK (" & Check.Evaluate("Search Condition") & ")"
    If GlobalNamespacePropBool(Obj, "Auto Increment", False) Then Text = Text & " AUTO_INCREMENT"
    If GlobalNamespaceOption(Options, "Generate Comments") And GlobalNamespacePropText(Obj, "Comment") <> "" Then Text = Text & " COMMENT " & MyLiteral(Obj.Property("Comment").AsString)
    ' The column's named checks are constraints of the table under their
    ' names (the server would name one written here after the column).
    Document.Write Text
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

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function MyLiteral(Text)
    MyLiteral = SqlLiteral(Text)
End Function

' (<values>) of an ENUM or SET column's list, each in single quotes when the
' list quotes its values; "" without generated values.
Function MyEnumValues(List)
    Dim Value, Text, Quote
    MyEnumValues = ""
    If List Is Nothing Then Exit Function
    Quote = GlobalNamespacePropBool(List, "Quote Values", False)
    Text = ""
    For Each Value In List.Children("Valid Value")
        If GlobalNamespacePropBool(Value, "Generate", True) Then
            If Text <> "" Then Text = Text & ","
            If Quote Then
                Text = Text & MyLiteral(Value.Name)
            Else
                Text = Text & Value.Name
            End If
        End If
    Next
    If Text <> "" Then MyEnumValues = "(" & Text & ")"
End Function

' The check the column's line holds: its first generated check with a
' condition and no name of its own ("Generate Name" off). The server keeps
' it at the column, under the column's name, and takes one such; every other
' check is a constraint of the table.
Function MyInlineCheck(Column)
    Dim Check
    Set MyInlineCheck = Nothing
    For Each Check In Column.Children("Check Constraint")
        If GlobalNamespacePropText(Check, "Type") <> "NotNull" And Check.Name <> "Not_Null_Constraint" And GlobalNamespacePropBool(Check, "Generate", True) And Not MyNamed(Check) Then
            If Check.Evaluate("Search Condition") <> "" Then
                Set MyInlineCheck = Check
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
