' Trigger, Create Script: CREATE TRIGGER with its timing, events, table,
' transition names, level (in the mode both DB2 families know), condition
' and body, and the program terminator; then its comment.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, Text, Columns, Item, Referencing
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    Text = ObjectHeader(Obj, Options) & "CREATE TRIGGER " & Db2Name(Obj, Options, Context) & vbCrLf & vbTab
    ' Both DB2 families know a before trigger as NO CASCADE BEFORE.
    If UCase(GlobalNamespacePropText(Obj, "Trigger Type")) = "BEFORE" Then Text = Text & "NO CASCADE "
    Text = Text & GlobalNamespacePropText(Obj, "Trigger Type")
    Text = Text & vbCrLf & vbTab & Db2TriggerEvents(Obj)
    Columns = Db2ColumnList(Obj, "Update Columns", Options, Context)
    If Columns <> "" Then Text = Text & " OF " & Columns
    Text = Text & " ON " & Db2Name(Table, Options, Context)
    Referencing = ""
    Referencing = Referencing & Db2Prop(Obj, "Referencing Old As", " OLD AS ")
    Referencing = Referencing & Db2Prop(Obj, "Referencing New As", " NEW AS ")
    Referencing = Referencing & Db2Prop(Obj, "Referencing Old Table As", " OLD TABLE AS ")
    Referencing = Referencing & Db2Prop(Obj, "Referencing New Table As", " NEW TABLE AS ")
    If Referencing <> "" Then Text = Text & vbCrLf & "REFERENCING" & Referencing
    If GlobalNamespacePropText(Obj, "Trigger Level") <> "" Then
        Text = Text & vbCrLf & Obj.Property("Trigger Level").AsString
        If InStr(UCase(Obj.Property("Trigger Level").AsString), "MODE DB2SQL") = 0 Then Text = Text & " MODE DB2SQL"
    End If
    For Each Item In Obj.Children("When Expression")
        Text = Text & vbCrLf & "WHEN (" & GlobalNamespacePropText(Item, "SQL DDL") & ")"
    Next
    Document.Write Text & vbCrLf & GlobalNamespacePropText(Obj, "Trigger Body Text") & vbCrLf & ProgDelim(Options)
    Document.Write Db2Comment("ON TRIGGER", Db2Name(Obj, Options, Context), Obj, Options)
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

' COMMENT ON <kind> <Target> IS '<comment>' and the terminator (Kind is "ON"
' and the kind), when the object has a comment.
Function Db2Comment(Kind, Target, Obj, Options)
    Dim Comment
    Db2Comment = ""
    Comment = GlobalNamespacePropText(Obj, "Comment")
    If Comment = "" Then Exit Function
    Db2Comment = "COMMENT " & Kind & " " & Target & " IS " & Db2Literal(Comment) & Delim(Options)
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

' The words and the property's text after them; "" when it has none.
Function Db2Prop(Obj, PropName, Words)
    Db2Prop = ""
    If GlobalNamespacePropText(Obj, PropName) <> "" Then Db2Prop = Words & Obj.Property(PropName).AsString
End Function

' The trigger's events joined by " OR ", each once.
Function Db2TriggerEvents(Trigger)
    Dim Item, Events
    Db2TriggerEvents = ""
    Events = Empty
    If IsObject(Trigger.Property("Triggering Event")) Then Set Events = Trigger.Property("Triggering Event")
    If Not IsObject(Events) Then Exit Function
    For Each Item In Events.AsVector
        If InStr(" OR " & Db2TriggerEvents & " OR ", " OR " & Item.AsString & " OR ") = 0 Then
            If Db2TriggerEvents <> "" Then Db2TriggerEvents = Db2TriggerEvents & " OR "
            Db2TriggerEvents = Db2TriggerEvents & Item.AsString
        End If
    Next
End Function
