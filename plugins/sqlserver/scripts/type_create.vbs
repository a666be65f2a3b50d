' Type, Create Script: an alias type by CREATE TYPE ... FROM (or sp_addtype),
' with its bound default and rule; a table type by CREATE TYPE ... AS TABLE
' with its table's body. Nothing for a type generated inline. With "Check
' Exists" the statements run only when the type is missing: inside the
' IF ... BEGIN ... END block each ends with ";" (a batch terminator there would
' cut the block), and the block ends with the terminator.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Kind, GenerateAs, Text, Nullability, Table, DefaultObj, Rule, Name, Ending, Body, Wrapped, Schema
    Kind = GlobalNamespacePropText(Obj, "Type")
    GenerateAs = GlobalNamespacePropText(Obj, "Generate As")
    If GenerateAs = "Alias" Or GenerateAs = "Inline" Then Exit Sub
    Name = SqsName(Obj, Options, Context)
    Document.Write SqsHeader("---", "CREATE TYPE", Obj.Name, Options)
    Wrapped = GlobalNamespaceOption(Options, "Check Exists")
    If Wrapped Then
        Ending = ";" & vbCrLf
    Else
        Ending = Delim(Options)
    End If
    Body = ""
    If Kind = "Table" Then
        For Each Table In Obj.Children("Table")
            Body = Body & "CREATE TYPE " & Name & " AS TABLE" & vbCrLf & "(" & vbCrLf & Table.Evaluate("Create Script") & vbCrLf & ")" & Ending
        Next
    ElseIf GlobalNamespacePropText(Obj, "Datatype") <> "" Then
        Nullability = "NULL"
        If GlobalNamespacePropBool(Obj, "Not Null", False) Then Nullability = "NOT NULL"
        If GenerateAs = "sp_add" Then
            Body = "EXEC sp_addtype " & SqsLiteral(Obj.Name) & ", " & SqsLiteral(Obj.Property("Datatype").AsString) & ", " & SqsLiteral(Nullability) & Ending
        Else
            Body = "CREATE TYPE " & Name & " FROM " & Obj.Property("Datatype").AsString & " " & Nullability & Ending
        End If
        Set DefaultObj = SqsRef(Obj, "Column Default")
        If Not DefaultObj Is Nothing Then
            Text = "EXEC sp_bindefault " & SqsLiteral(SqsName(DefaultObj, Options, Context)) & ", " & SqsLiteral(Name)
            If GlobalNamespacePropBool(Obj, "Default Future Only", False) Then Text = Text & ", 'futureonly'"
            Body = Body & Text & Ending
        End If
        Set Rule = SqsRef(Obj, "Column Rule")
        If Not Rule Is Nothing Then
            Text = "EXEC sp_bindrule " & SqsLiteral(SqsName(Rule, Options, Context)) & ", " & SqsLiteral(Name)
            If GlobalNamespacePropBool(Obj, "Rule Future Only", False) Then Text = Text & ", 'futureonly'"
            Body = Body & Text & Ending
        End If
    End If
    If Body = "" Then Exit Sub
    If Wrapped Then
        Schema = GlobalNamespacePropText(Obj, "Schema")
        Text = "IF NOT EXISTS (SELECT name FROM sys.types WHERE name = " & SqsLiteral(Obj.Name)
        If Schema <> "" Then Text = Text & " AND SCHEMA_NAME(schema_id) = " & SqsLiteral(Schema)
        Body = Text & ")" & vbCrLf & "BEGIN" & vbCrLf & Body & "END" & Delim(Options)
    End If
    Document.Write Body
End Sub

' The name as an identifier: between the family's quotes (brackets when the
' options say so, else double quotes), the closing quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function SqsIdent(Name, Options, Context)
    Dim Quote
    Quote = GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or IsReservedWord(Name)
    If InStr(Name, "]") > 0 Or InStr(Name, """") > 0 Or InStr(Name, "[") > 0 Then Quote = True
    If Not Quote Then
        SqsIdent = Name
    ElseIf GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
        SqsIdent = "[" & Replace(Name, "]", "]]") & "]"
    Else
        SqsIdent = """" & Replace(Name, """", """""") & """"
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function SqsName(Obj, Options, Context)
    Dim Schema
    SqsName = SqsIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then SqsName = SqsIdent(Schema, Options, Context) & "." & SqsName
End Function

' A Unicode string literal that ends where the text ends (SqlLiteral).
Function SqsLiteral(Text)
    SqsLiteral = "N" & SqlLiteral(Text)
End Function

' Three header lines when headers are generated.
Function SqsHeader(Dashes, Label, Name, Options)
    SqsHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        SqsHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
End Function
