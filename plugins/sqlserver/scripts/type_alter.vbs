' Type, Alter Script: a renamed type is dropped under its former name and
' created again (a type cannot be renamed while columns use it, nor
' changed in place).
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    If Not SqsChanged(Obj, "Name") And Not SqsChanged(Obj, "Datatype") And Not SqsChanged(Obj, "Not Null") Then Exit Sub
    Document.Write "DROP TYPE " & SqsOriginalName(Obj, Options, Context) & Delim(Options)
    Document.Write Obj.CreateStatement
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

' The object's name before the change, after its schema of then when schema
' names are generated.
Function SqsOriginalName(Obj, Options, Context)
    Dim Schema
    SqsOriginalName = SqsIdent(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = SqsOriginalSchema(Obj)
    If Schema <> "" Then SqsOriginalName = SqsIdent(Schema, Options, Context) & "." & SqsOriginalName
End Function

' The object's schema before the change.
Function SqsOriginalSchema(Obj)
    SqsOriginalSchema = ""
    If Obj.HasOriginalProperty("Schema") Then
        SqsOriginalSchema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") Then
        SqsOriginalSchema = Obj.Property("Schema").AsString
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
