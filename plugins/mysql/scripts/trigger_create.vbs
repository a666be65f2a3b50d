' Trigger, Create Script: CREATE [DEFINER] TRIGGER with its timing, event,
' table and body, between DELIMITER lines.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Text
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Text = MyHeader("--", "CREATE TRIGGER", Obj.Name, Options) & "DELIMITER " & ProgDelim(Options) & vbCrLf & "CREATE "
    If GlobalNamespacePropText(Obj, "Definer") <> "" Then Text = Text & "DEFINER =" & Obj.Property("Definer").AsString & " "
    Text = Text & "TRIGGER " & MyTriggerName(Obj, Table, Options, Context) & vbCrLf & vbTab & GlobalNamespacePropText(Obj, "Trigger Type") & vbTab & MyFirstEvent(Obj) & vbCrLf
    Text = Text & "ON " & MyName(Table, Options, Context) & " FOR EACH ROW" & vbCrLf & GlobalNamespacePropText(Obj, "Trigger Body Text") & ";" & vbCrLf
    Text = Text & ProgDelim(Options) & vbCrLf & "DELIMITER " & Delim(Options)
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

' The object's name, after its database when it has one and schema names are
' generated.
Function MyName(Obj, Options, Context)
    Dim Schema
    MyName = MyIdent(Obj.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Obj, "Schema")
    If Schema <> "" Then MyName = MyIdent(Schema, Options, Context) & "." & MyName
End Function

' Three header lines when headers are generated.
Function MyHeader(Dashes, Label, Name, Options)
    MyHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        MyHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' The trigger's event: the server takes one event a trigger.
Function MyFirstEvent(Trigger)
    Dim Item
    Dim Events
    MyFirstEvent = ""
    ' A trigger without events of its own has the model's default one.
    Events = Empty
    If IsObject(Trigger.Property("Triggering Event")) Then Set Events = Trigger.Property("Triggering Event")
    If Not IsObject(Events) Then Exit Function
    For Each Item In Events.AsVector
        MyFirstEvent = Item.AsString
        Exit Function
    Next
End Function

' The trigger's name, after its table's database when schema names are
' generated: a trigger lives in the database of its table.
Function MyTriggerName(Trigger, Table, Options, Context)
    Dim Schema
    MyTriggerName = MyIdent(Trigger.Name, Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = GlobalNamespacePropText(Trigger, "Schema")
    If Schema = "" Then Schema = GlobalNamespacePropText(Table, "Schema")
    If Schema <> "" Then MyTriggerName = MyIdent(Schema, Options, Context) & "." & MyTriggerName
End Function
