' Trigger, Create Script: CREATE [CONSTRAINT] TRIGGER with its timing,
' events, table, state, level, condition and function, then its comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Text, Columns, Item, Column, Level, Func
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Text = PgHeader("--", "CREATE TRIGGER", Obj.Name, Options) & "CREATE "
    If GlobalNamespacePropBool(Obj, "Is Constraint", False) Then Text = Text & "CONSTRAINT "
    Text = Text & "TRIGGER " & PgIdent(Obj.Name, Options, Context) & vbCrLf & vbTab
    If GlobalNamespacePropText(Obj, "Trigger Type") <> "" Then
        Text = Text & Obj.Property("Trigger Type").AsString
    Else
        Text = Text & "AFTER"
    End If
    Text = Text & " " & PgTriggerEvents(Obj)
    Columns = ""
    If Obj.HasProperty("Update Columns") Then
        For Each Item In Obj.Property("Update Columns").AsVector
            Set Column = Item.AsObject
            If Not Column Is Nothing Then
                If Columns <> "" Then Columns = Columns & ", "
                Columns = Columns & PgIdent(Column.Name, Options, Context)
            End If
        Next
    End If
    If Columns <> "" Then Text = Text & " OF " & Columns
    Text = Text & vbCrLf & vbTab & "ON " & PgName(Table, Options, Context)
    If PostgresqlConstraintState(Obj) <> "" Then Text = Text & vbCrLf & vbTab & PostgresqlConstraintState(Obj)
    Level = GlobalNamespacePropText(Obj, "Trigger Level")
    If Left(Level, 4) = "FOR " Then Level = Mid(Level, 5)
    If Level <> "" Then Text = Text & vbCrLf & vbTab & "FOR " & Level
    For Each Item In Obj.Children("When Expression")
        Text = Text & vbCrLf & vbTab & "WHEN (" & GlobalNamespacePropText(Item, "SQL DDL") & ")"
    Next
    Text = Text & vbCrLf & vbTab & "EXECUTE PROCEDURE "
    Set Func = PgRef(Obj, "Function")
    If Not Func Is Nothing Then Text = Text & PgName(Func, Options, Context)
    Text = Text & "(" & GlobalNamespacePropText(Obj, "Parameters") & ")"
    Document.Write Text & Delim(Options)
    Document.Write PgComment("TRIGGER", PgIdent(Obj.Name, Options, Context) & " ON " & PgName(Table, Options, Context), Obj, Options)
    Document.Write vbCrLf
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function PgIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Then
        PgIdent = """" & Replace(Name, """", """""") & """"
    Else
        PgIdent = Name
    End If
End Function

' The object's name, after its schema when it has one and schema names are
' generated.
Function PgName(Obj, Options, Context)
    Dim Schema
    PgName = PgIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then PgName = PgIdent(Schema, Options, Context) & "." & PgName
End Function

' Three header lines when headers are generated.
Function PgHeader(Dashes, Label, Name, Options)
    PgHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        PgHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' COMMENT ON <Kind> <Target> IS '<comment>' and the terminator, when comments
' are generated and the object has one.
Function PgComment(Kind, Target, Obj, Options)
    Dim Comment
    PgComment = ""
    If Not GlobalNamespaceOption(Options, "Generate Comments") Then Exit Function
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    PgComment = "COMMENT ON " & Kind & " " & Target & " IS " & PgLiteral(Comment) & Delim(Options)
End Function

' A string literal that ends where the text ends in every setting of the
' server (SqlLiteral).
Function PgLiteral(Text)
    PgLiteral = SqlLiteral(Text)
End Function

' The object a reference property names; Nothing when it names none.
Function PgRef(Obj, PropName)
    Set PgRef = Nothing
    If Obj.HasProperty(PropName) Then Set PgRef = Obj.Property(PropName).AsObject
End Function

' The trigger's events joined by " OR ".
Function PgTriggerEvents(Trigger)
    Dim Item
    Dim Events
    PgTriggerEvents = ""
    ' A trigger without events of its own has the model's default one.
    Events = Empty
    If IsObject(Trigger.Property("Triggering Event")) Then Set Events = Trigger.Property("Triggering Event")
    If Not IsObject(Events) Then Exit Function
    For Each Item In Events.AsVector
        If PgTriggerEvents <> "" Then PgTriggerEvents = PgTriggerEvents & " OR "
        PgTriggerEvents = PgTriggerEvents & Item.AsString
    Next
End Function
