' Default Constraint, Alter Script: a default with any change but "Enabled"
' is dropped under its former name and created again. The server has no
' statement that switches a default on or off, so a change of "Enabled"
' alone writes nothing but a note.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Column, Table
    ' A default whose expression is its column's changes with the column.
    If GlobalNamespacePropText(Obj, "Default Expression") = "" Then Exit Sub
    Set Column = Obj.Owner
    If Column Is Nothing Then Exit Sub
    Set Table = Column.Owner
    If Table Is Nothing Then Exit Sub
    If SqsChangedBesides(Obj, "Enabled") Then
        Document.Write SqsHeader("---", "RECREATE DEFAULT CONSTRAINT", Obj.Name, Options)
        Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " DROP CONSTRAINT " & SqsIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
        Document.Write Obj.CreateStatement
    ElseIf SqsChanged(Obj, "Enabled") Then
        Document.Write "-- " & CommentText(Obj.Name) & ": a default constraint cannot be enabled or disabled; nothing to change" & vbCrLf
    End If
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

' Three header lines when headers are generated.
Function SqsHeader(Dashes, Label, Name, Options)
    SqsHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        SqsHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function SqsChanged(Obj, PropName)
    Dim Props, Prop
    SqsChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            SqsChanged = True
            Exit Function
        End If
    Next
End Function

' Whether a property other than the one named is among the object's
' modified properties.
Function SqsChangedBesides(Obj, PropName)
    Dim Props, Prop
    SqsChangedBesides = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    For Each Prop In Props
        If Prop.Name <> PropName Then
            SqsChangedBesides = True
            Exit Function
        End If
    Next
End Function
