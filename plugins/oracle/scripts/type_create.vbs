' Type, Create Script: CREATE OR REPLACE TYPE as an object (or a subtype)
' with its attributes, a VARRAY or a nested table type; then its body.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Name, Text, Attributes, Attribute, Supertype, Kind, Element
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Name = OraName(Obj, Options, Context)
    Text = OraHeader("CREATE TYPE", Obj.Name, Options) & "CREATE OR REPLACE TYPE " & Name
    Kind = UCase(GlobalNamespacePropText(Obj, "Meta Datatype"))
    Element = GlobalNamespacePropText(Obj, "Datatype")
    If InStr(Kind, "VARRAY") > 0 Then
        Text = Text & " AS VARRAY (" & GlobalNamespacePropText(Obj, "Varray Length") & ") OF " & Element
    ElseIf InStr(Kind, "TABLE") > 0 Then
        Text = Text & " AS TABLE OF " & Element
    Else
        Set Supertype = OraRef(Obj, "Extends Type")
        If Supertype Is Nothing Then
            Text = Text & " AS OBJECT"
        Else
            Text = Text & " UNDER " & OraName(Supertype, Options, Context)
        End If
        Attributes = ""
        For Each Attribute In Obj.Children("Type Attribute")
            Attributes = OraAppendLine(Attributes, Attribute.CreateStatement)
        Next
        If Attributes <> "" Then Text = Text & vbCrLf & "(" & vbCrLf & Attributes & vbCrLf & ")"
        If Obj.HasProperty("Final") Then
            If Obj.Property("Final").AsBoolean Then
                Text = Text & " FINAL"
            Else
                Text = Text & " NOT FINAL"
            End If
        End If
        If Obj.HasProperty("Not Instantiable") Then
            If Obj.Property("Not Instantiable").AsBoolean Then
                Text = Text & " NOT INSTANTIABLE"
            Else
                Text = Text & " INSTANTIABLE"
            End If
        End If
    End If
    Document.Write Text & ";" & vbCrLf & ProgDelim(Options)
    If GlobalNamespacePropText(Obj, "Text") <> "" Then Document.Write "CREATE OR REPLACE TYPE BODY " & Name & " AS" & vbCrLf & Obj.Property("Text").AsString & vbCrLf & "END;" & vbCrLf & ProgDelim(Options)
End Sub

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

' The three header lines when the options ask for headers.
Function OraHeader(Label, Name, Options)
    OraHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        OraHeader = "---" & vbCrLf & "--- " & Label & ": " & CommentText(Name) & vbCrLf & "---" & vbCrLf
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function

' The body so far and one more of its lines after a tab, the lines joined by
' "," and a line end; an empty line adds nothing.
Function OraAppendLine(Body, Line)
    OraAppendLine = Body
    If Line = "" Then Exit Function
    If Body <> "" Then OraAppendLine = Body & "," & vbCrLf
    OraAppendLine = OraAppendLine & vbTab & Line
End Function
