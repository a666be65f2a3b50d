' Procedure and Function, Create Script: CREATE PROCEDURE or FUNCTION with
' its parameters, its result (functions), its options one a line after a
' tab, its text and the program terminator.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Kind, Params, Param, Text, RoutineType
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    RoutineType = GlobalNamespacePropText(Obj, "Type")
    Kind = UCase(Obj.TypeName)
    Params = ""
    For Each Param In Obj.Children("Param")
        If GlobalNamespacePropBool(Param, "Generate", True) Then
            If Params <> "" Then Params = Params & ", "
            Params = Params & Param.CreateStatement
        End If
    Next
    Text = ObjectHeader(Obj, Options) & "CREATE " & Kind & " " & Db2Name(Obj, Options, Context) & " (" & Params & ")"
    If Kind = "FUNCTION" Then
        If UCase(RoutineType) = "EXTERNAL TABLE" Then
            Text = Text & Db2Line("RETURNS TABLE (" & GlobalNamespacePropText(Obj, "Return Table") & ")")
        ElseIf GlobalNamespacePropText(Obj, "Return Code") <> "" Then
            Text = Text & Db2Line("RETURNS " & Obj.Property("Return Code").AsString)
        End If
        Text = Text & Db2Line(Db2Prop(Obj, "Specific Name", "SPECIFIC "))
    End If
    If UCase(RoutineType) = "SQL EXTERNAL" Then Text = Text & Db2Line("LANGUAGE SQL")
    Text = Text & Db2Line(Db2Prop(Obj, "Dynamic Result Sets", "DYNAMIC RESULT SETS "))
    Text = Text & Db2Line(Db2Prop(Obj, "Parameter CCSID", "PARAMETER CCSID "))
    If UCase(RoutineType) = "EXTERNAL" Or UCase(RoutineType) = "EXTERNAL SCALAR" Or UCase(RoutineType) = "EXTERNAL TABLE" Then
        If GlobalNamespacePropText(Obj, "External Name") <> "" Then
            Text = Text & Db2Line("EXTERNAL NAME " & Db2Literal(Obj.Property("External Name").AsString))
        Else
            Text = Text & Db2Line("EXTERNAL")
        End If
    End If
    If UCase(RoutineType) <> "SQL EXTERNAL" Then Text = Text & Db2Line(Db2Prop(Obj, "Language", "LANGUAGE "))
    Text = Text & Db2Line(GlobalNamespacePropText(Obj, "Access Type"))
    Text = Text & Db2Line(Db2Prop(Obj, "Parameter Style", "PARAMETER STYLE "))
    Text = Text & Db2Word(Obj, "Deterministic", "DETERMINISTIC", "NOT DETERMINISTIC")
    If Kind = "FUNCTION" Then
        Text = Text & Db2Word(Obj, "Returns Null On Null Input", "RETURNS NULL ON NULL INPUT", "CALLED ON NULL INPUT")
        Text = Text & Db2Word(Obj, "External Action", "EXTERNAL ACTION", "NO EXTERNAL ACTION")
    End If
    Text = Text & Db2Word(Obj, "DB Info", "DBINFO", "NO DBINFO")
    If GlobalNamespacePropText(Obj, "WLM Environment") <> "" Then Text = Text & Db2Line("WLM ENVIRONMENT " & Db2Ident(Obj.Property("WLM Environment").AsString, Options, Context))
    Text = Text & Db2Word(Obj, "Stay Resident", "STAY RESIDENT YES", "STAY RESIDENT NO")
    Text = Text & Db2Line(Db2Prop(Obj, "Program Type", "PROGRAM TYPE "))
    Text = Text & Db2Line(Db2Prop(Obj, "Security", "SECURITY "))
    If Kind = "PROCEDURE" Then Text = Text & Db2Word(Obj, "Commit On Return", "COMMIT ON RETURN YES", "COMMIT ON RETURN NO")
    If UCase(RoutineType) = "SQL SCALAR" Then
        Text = Text & vbCrLf & "RETURN " & GlobalNamespacePropText(Obj, "Text")
    ElseIf GlobalNamespacePropText(Obj, "Text") <> "" Then
        Text = Text & vbCrLf & Obj.Property("Text").AsString
    End If
    Document.Write Text & vbCrLf & ProgDelim(Options)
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
