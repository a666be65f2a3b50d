' Trigger, Create Script: CREATE OR REPLACE TRIGGER <name>, its timing and
' event, ON its table or view (or ON DATABASE), its REFERENCING names, FOR
' EACH ROW when it is a row trigger, its body and the program terminator.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Owner, Referencing, Columns
    If Not GlobalNamespacePropBool(Obj, "Generate", True) Then Exit Sub
    Set Owner = Obj.Owner
    Text = OraHeader("CREATE TRIGGER", Obj.Name, Options) & "CREATE OR REPLACE TRIGGER " & OraName(Obj, Options, Context) & vbCrLf & vbTab & GlobalNamespacePropText(Obj, "Trigger Type") & vbCrLf & vbTab & OraTriggerEvents(Obj)
    If OraIsTableOrView(Owner) Then
        Columns = OraColumnList(Obj, "Update Columns", Options, Context)
        If Columns <> "" Then Text = Text & " OF " & Columns
        Text = Text & " ON " & OraName(Owner, Options, Context)
        Referencing = ""
        If GlobalNamespacePropText(Obj, "Referencing Old As") <> "" Then Referencing = " OLD AS " & Obj.Property("Referencing Old As").AsString
        If GlobalNamespacePropText(Obj, "Referencing New As") <> "" Then Referencing = Referencing & " NEW AS " & Obj.Property("Referencing New As").AsString
        If Referencing <> "" Then Text = Text & vbCrLf & vbTab & "REFERENCING" & Referencing
    Else
        Text = Text & " ON DATABASE"
    End If
    Text = Text & vbCrLf
    If InStr(UCase(GlobalNamespacePropText(Obj, "Trigger Level")), "ROW") > 0 Then Text = Text & "FOR EACH ROW" & vbCrLf
    Document.Write Text & GlobalNamespacePropText(Obj, "Trigger Body Text") & vbCrLf & ProgDelim(Options) & vbCrLf
End Sub

' Whether the object is a table or a view a trigger can be on.
Function OraIsTableOrView(Obj)
    OraIsTableOrView = False
    If Obj Is Nothing Then Exit Function
    Select Case Obj.TypeName
        Case "Table", "View", "Materialized View"
            OraIsTableOrView = True
    End Select
End Function

' The events that fire the trigger, joined by OR.
Function OraTriggerEvents(Trigger)
    Dim Events, Item
    OraTriggerEvents = ""
    Set Events = Trigger.Property("Triggering Event")
    If Events Is Nothing Then Exit Function
    For Each Item In Events.AsVector
        If OraTriggerEvents <> "" Then OraTriggerEvents = OraTriggerEvents & " OR "
        OraTriggerEvents = OraTriggerEvents & UCase(Item.AsString)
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

' The three header lines when the options ask for headers.
Function OraHeader(Label, Name, Options)
    OraHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        OraHeader = "---" & vbCrLf & "--- " & Label & ": " & CommentText(Name) & vbCrLf & "---" & vbCrLf
    End If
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
