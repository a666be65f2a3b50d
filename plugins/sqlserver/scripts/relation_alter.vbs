' Relation and View Relation, Alter Script: a renamed relation or one with
' other rules is dropped under its former name and created again; a change
' of "Enabled" switches its checking on or off.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Table, State
    Set Table = Obj.Owner
    If Table Is Nothing Then Exit Sub
    If SqsChanged(Obj, "Name") Or SqsChanged(Obj, "Delete Rule") Or SqsChanged(Obj, "Update Rule") Then
        Document.Write SqsHeader("--", "RE-CREATE FOREIGN KEY", Obj.Name, Options)
        Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & " DROP CONSTRAINT " & SqsIdent(OriginalObjectName(Obj), Options, Context) & Delim(Options)
        Document.Write Obj.CreateStatement
    End If
    If SqsChanged(Obj, "Enabled") Then
        State = " CHECK CONSTRAINT "
        If Not GlobalNamespacePropBool(Obj, "Enabled", True) Then State = " NOCHECK CONSTRAINT "
        Document.Write SqsHeader("--", "ENABLE/DISABLE FK CONSTRAINT", Obj.Name, Options)
        Document.Write "ALTER TABLE " & SqsName(Table, Options, Context) & State & SqsIdent(Obj.Name, Options, Context) & Delim(Options)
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
