' Function, Drop Script: DROP FUNCTION IF EXISTS with its parameter types.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Document.Write "DROP FUNCTION IF EXISTS " & PgOriginalName(Obj, Options, Context) & "(" & PgOriginalText(Obj, "Param Types List") & ") CASCADE" & Delim(Options)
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

' The object's name before the change, after its schema of then when schema
' names are generated.
Function PgOriginalName(Obj, Options, Context)
    Dim Schema
    PgOriginalName = PgIdent(OriginalObjectName(Obj), Options, Context)
    If Not GlobalNamespaceOption(Options, "Generate Schema Names") Then Exit Function
    Schema = ""
    If Obj.HasOriginalProperty("Schema") Then
        Schema = Obj.OriginalProperty("Schema").AsString
    ElseIf Obj.HasProperty("Schema") And Not PgChanged(Obj, "Schema") Then
        Schema = Obj.Property("Schema").AsString
    End If
    If Schema <> "" Then PgOriginalName = PgIdent(Schema, Options, Context) & "." & PgOriginalName
End Function

' The property's text before the change, else its text now.
Function PgOriginalText(Obj, PropName)
    PgOriginalText = ""
    If Obj.HasOriginalProperty(PropName) Then
        PgOriginalText = Obj.OriginalProperty(PropName).AsString
    ElseIf Obj.HasProperty(PropName) Then
        PgOriginalText = Obj.Property(PropName).AsString
    End If
End Function

' Whether the property is among the object's modified properties (none
' outside an alter script).
Function PgChanged(Obj, PropName)
    Dim Props, Prop
    PgChanged = False
    Props = Empty
    If IsObject(Obj.ModifiedProperties) Then Set Props = Obj.ModifiedProperties
    If Not IsObject(Props) Then Exit Function
    If Props Is Nothing Then Exit Function
    For Each Prop In Props
        If Prop.Name = PropName Then
            PgChanged = True
            Exit Function
        End If
    Next
End Function
